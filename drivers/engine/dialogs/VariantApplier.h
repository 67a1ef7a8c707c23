#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// How a model adapts the one settings form of its family: controls named as in the form are
// hidden, disabled, emptied and refilled, cut to their first items, limited or retitled, as the
// rows of the model table say.
namespace vantu::drvdialogs {

struct TControlChange {
    enum TKind {
        Hide,
        Show,
        Disable,
        Enable,
        Uncheck,
        Items,       // the list or radio group holds exactly Texts
        FirstItems,  // the list or radio group keeps its first Value items
        RemoveItem,  // the item at Value leaves the list or radio group
        InsertItem,  // Texts[0] is inserted at Value
        ReplaceItem, // the item at Value becomes Texts[0]
        Maximum,     // the spin edit's upper limit
        Columns,     // the radio group's columns
        Caption,     // the title of the form, group or label, the text of a button
        Hint,        // the tool tip
    };
    QString Control;
    TKind Kind;
    int Value = 0;
    QStringList Texts;
};

using TControlChanges = QList<TControlChange>;

// Applies the changes in order; a control the form lacks, or a change its kind cannot take,
// is a fault of the table and raises EVantuError.
void applyChanges(QWidget& Form, const TControlChanges& Changes);

// Only the limits of the changes: a form applies them before it restores kept values, which
// would otherwise be cut to the form's own limits.
void applyLimits(QWidget& Form, const TControlChanges& Changes);

// The items of a list or radio group, for the changes and for tests.
QStringList itemsOf(const QWidget& Control);

} // namespace vantu::drvdialogs
