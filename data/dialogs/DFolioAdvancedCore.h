#pragma once

#include "data/DFolioComplex.h"

#include <QChar>
#include <QString>
#include <QStringList>

// The counter settings dialog without widgets: a working copy of the counter definition, the
// controls as values, the key rules of its boxes and grids, and the limit check of OK.
namespace vantu::data {

class TFolioAdvancedCore {
public:
    // Works on a copy of Source; the controls are loaded from it.
    explicit TFolioAdvancedCore(const TFolioComplex& Source);

    // The list item of a counting base: the sequence shown, the limit defaults filled.
    void BaseChanged(int32_t Index);
    // The reset boxes and every column of the limit grid from the first sub-alphabet.
    void FillLimitDefaults();
    // A key typed into the custom sequence (which holds Text): accepted or dropped.
    bool SequenceKey(QChar Key, const QString& Text) const;
    // Leaving the custom sequence: it becomes the alphabet; the defaults follow a change.
    void SequenceExit(const QString& Text);
    // A key for the step grid: the upper-cased key, or a null character when dropped.
    static QChar StepKey(QChar Key);
    // A key for a reset box.
    bool ResetKey(QChar Key) const;
    // A key for row 0 (up value) or 1 (down value) of a column of the limit grid.
    bool LimitKey(int32_t Row, int32_t Column, QChar Key) const;
    // The controls into the working copy.
    void Store();
    // The refusal of OK's limit check; empty when it passes.
    QString LimitRefusal() const;
    // Stores, then the value that follows Value under the working copy's rules.
    QString Test(const QString& Value);

    TFolioComplex Work;

    // The controls.
    int32_t BaseIndex = 0;
    QString Sequence;
    bool SequenceReadOnly = true;
    QString Custom;
    QString Alphabet;
    bool StepOn = false;
    QStringList StepCells;
    bool LimitOn = false;
    bool ResetChoice = true;
    QString ResetTo;
    QString ResetAfter;
    QStringList Up;
    QStringList Down;
    int32_t CopyCount = 1;
    int32_t NbrZero = 0;
    int32_t NbrZeroMax = 1;
    QString TestCaption;

    // The list items and the sequences they show.
    static QStringList BaseItems();
    static QString SequenceText(int32_t Index);
};

} // namespace vantu::data
