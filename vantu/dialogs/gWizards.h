#pragma once

#include "vantu/dialogs/gWizEAN128_dg.h"

#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace vantu::document {
class TBarCodeData;
}

// How the Design module runs its wizards: modally over a parent window. Each returns the
// barcode object to insert into the document, or nullptr when the wizard was cancelled or
// composed nothing; the caller owns the object.
namespace vantu::dialogs {

std::unique_ptr<document::TBarCodeData> RunBarcodeWizard(QWidget* Parent);

std::unique_ptr<document::TBarCodeData> RunEAN128Wizard(QWidget* Parent,
                                                        const TEAN128DataHooks& Hooks);

// The GS1-128 wizard's hooks over the program's variable data object: value types from it,
// the "Concat(" formula stored in a calculated variable it makes (range 2), and the variable
// names the caller lists (the document's variable catalogue).
TEAN128DataHooks ProgramEAN128Hooks(std::function<QStringList()> VariableNames);

} // namespace vantu::dialogs
