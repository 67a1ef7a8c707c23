#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

// The "Field Navigator" pane: the records of the database fields a label's variables are bound
// to, one record at a time. One pane serves every designer view; the main window makes it.
namespace vantu::modules {

// A field of the current record; a null Value is a null field.
struct TNavigatorField {
    QString Name;
    QVariant Value;
};
using TNavigatorRecord = QList<TNavigatorField>;

class IFieldNavigator {
public:
    // Pairs: one "variable=record field" line per variable bound to a database field; Redraw
    // asks the view to redraw; Record the fields of the record now current, in field order.
    using TRecordChanged =
        std::function<void(const QStringList& Pairs, bool Redraw, const TNavigatorRecord& Record)>;

    virtual ~IFieldNavigator() = default;
    // The variables of the label, its document and the public variables' store.
    virtual void SetFields(const QStringList& Names, const QString& DocumentFile,
                           const QString& PublicFile) = 0;
    virtual void SetRecordChanged(TRecordChanged Callback) = 0;
    // Over a view's drawing control.
    virtual void PlaceOver(QWidget* Control) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
};

} // namespace vantu::modules
