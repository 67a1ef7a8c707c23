#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The combination rules of a job's document, printer, quantity and variable links, checked on
// the rows of the variables page as they are shown: a pure function of those rows.
namespace vantu::importsetup {

// A row with a use check and a text; Caption as displayed.
struct TCheckRow {
    QString Caption;
    bool Used = false;
    QString Text;
};

// The document or the printer: its mode row ("Document" with "Fixed" or "Variable") and the
// rows beneath it. The printer has no directory.
struct TElementRows {
    QString Caption;
    QString Mode;
    bool HasDirectory = false;
    TCheckRow Directory;
    TCheckRow Name;
    TCheckRow UseIfBlank;
    TCheckRow DataField;
    TCheckRow RefCodes;
    std::vector<TCheckRow> Codes;
};

struct TQuantityRows {
    QString Caption;
    QString Mode;
    TCheckRow Value;
    TCheckRow DataField;
};

struct TVariableRows {
    TElementRows Document;
    TElementRows Printer;
    TQuantityRows Quantity;
    QString FieldsCaption;
    std::vector<TCheckRow> Fields; // caption: the field name; text: the variable name
};

// Appends four lines per failing rule, in the rules' order, and answers true when none
// failed. The verdicts and fixed words pass through the library's dictionary.
bool CheckIntegrity(const TVariableRows& Rows, QStringList& Report);

} // namespace vantu::importsetup
