#pragma once

#include "common/zEnumDefs.h"
#include "vantu/modules/MCommonsDM.h"
#include "vantu/modules/MRecordDelegate.h"
#include "vantu/modules/zLayer.h"

#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTableView;
class QToolButton;

// The explorer's record pages: a filter's criteria with its table's records and the switch
// that applies it, and a query's text with its records. Both read through the program's data
// module and the database layer object it holds, so the grids show the answers the pages open.
namespace vantu::modules::datasource {

// The record grids' cells, shared with the field navigator.
using TRecordDelegate = modules::TRecordDelegate;

// A criterion's value: typing checked by its field's kind, a "..." button that picks a value.
class TFieldEdit : public QLineEdit {
public:
    TFieldEdit(QWidget* Parent, int Row);
    // The typing rules of that kind; a kind no character can tell accepts anything.
    void SetFieldType(TFldTypes Kind);
    TFldTypes FieldType() const { return m_kind; }
    // A locked edit can be focused and selected, never typed into.
    void SetEditable(bool Editable);
    bool Editable() const { return !isReadOnly(); }
    int Row() const { return m_row; }
    QToolButton* SeekButton() const { return m_button; }
    std::function<void()> OnClick;
    // Leaving the edit, whatever its text reads: Qt ends editing only for a text its validator
    // accepts whole.
    std::function<void()> OnExit;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    int m_row;
    TFldTypes m_kind = ftUnknown;
    QToolButton* m_button = nullptr;
};

// The distinct values of a field, the typed text moving to the first value starting with it.
class TzSeekValueDg : public QDialog {
public:
    TzSeekValueDg(QAbstractItemModel* Values, QWidget* Parent);
    QTableView* dbgValues = nullptr;
    QLineEdit* edSeekEdit = nullptr;
    // A double-click on a value: the value, then the picker hides.
    std::function<void(const QString&)> OnValueSelected;
    void Pick(const QModelIndex& Index);

protected:
    void changeEvent(QEvent* Event) override;

private:
    void seek(const QString& Text);
};

// The criteria of a filter, one row of five cells each; only the values are typed.
class TzFilterComboGrid : public QWidget {
public:
    TzFilterComboGrid(TCommonsDM& Module, QWidget* Parent);
    ~TzFilterComboGrid() override;
    // Loads the criteria of the filter the lines name ("SourceName=", "FilterName=").
    void Load(const QStringList& FilterLines);
    // No criteria: the rows of the filter shown before go.
    void Clear();
    void SetSize(int Width, int Height);
    // After any change of a value.
    std::function<void()> OnValueEdited;

    QString TableName;
    std::vector<TFieldEdit*> Edits; // five per row, row after row
    QStringList FieldNames;
    TzSeekValueDg* Picker() const { return m_picker; }
    TFieldEdit* CurrentEdit() const { return m_current; }
    // Stores an edit's value in the model when it changed since it was entered.
    void StoreValue(TFieldEdit& Edit);
    // Gives the criterion at Index the value, in its edit and in the model (saved criteria
    // coming back); false when there is no such criterion or its value cannot be typed.
    bool SetValue(int Index, const QString& Value);
    // The distinct values of the current edit's field in the picker.
    void SeekValues();

    // The lines naming the source, database and table whose filters the grid shows
    // ("SourceName=", "LDBName=", "LTableName="); ShowFilter loads one of them by its name.
    QStringList Context;
    void ShowFilter(const QString& Name);
    // After a criterion's new value reached the layer: the criterion's index and its text.
    std::function<void(int, const QString&)> OnCriterChanged;

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void buildRows(bool Editable);
    void clearRows();
    void fitTitles();

    TCommonsDM& m_module;
    QWidget* m_header = nullptr;
    QLabel* m_titles[5] = {};
    QScrollArea* m_scroll = nullptr;
    QWidget* m_rows = nullptr;
    TzSeekValueDg* m_picker = nullptr;
    TFieldEdit* m_current = nullptr;
    QString m_entered;
    TGridLayer m_outer{2, 1};
    TGridLayer m_headerLayer{1, 5};
    std::unique_ptr<TGridLayer> m_rowLayer;
};

// A filter's page: its table, its criteria, the records and the switch that applies it.
class TDataSourceFilterDg : public QWidget {
public:
    TDataSourceFilterDg(TCommonsDM& Module, QWidget* Parent);
    // Context: "FilterName=" and "SourceName=" lines; Kind ctFilter or ctFilterDefault.
    void Refresh(const QStringList& Context, TCtxtType Kind);
    // "Activate" applies the filter, "Deactivate" shows every record again.
    void Toggle();
    bool FilterActive() const { return m_active; }

    QLabel* lblTableName = nullptr;
    QPushButton* bbtActivate = nullptr;
    QWidget* panCriters = nullptr;
    TzFilterComboGrid* Criteria = nullptr;
    QTableView* dbgViewGrid = nullptr;
    QLabel* sbLightIndicator = nullptr;
    QLabel* lblFilteredCount = nullptr;
    int Total = 0;

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void showOff();
    void drawIndicator();
    TCommonsDM& m_module;
    QStringList m_context;
    QString m_table;
    bool m_active = false;
};

// A query's page: its text and records; "Activate" runs one that waits for parameter values,
// "Reset" asks them again.
class TDataSourceQueryDg : public QWidget {
public:
    TDataSourceQueryDg(TCommonsDM& Module, QWidget* Parent);
    void Refresh(const QStringList& Context, TCtxtType Kind);
    void Toggle();
    bool QueryActive() const { return m_active; }
    // Makes the column of the field Name (any case) the current one; false when the records
    // show no such column (a query waiting for its values shows none).
    bool FocusField(const QString& Name);

    QLabel* paTopText = nullptr;
    QPushButton* btnActivate = nullptr;
    QPlainTextEdit* MemoSQL = nullptr;
    QTableView* dbgViewGrid = nullptr;

private:
    void open();
    void showResults();
    TCommonsDM& m_module;
    QStringList m_context;
    TCtxtType m_kind = ctQuery;
    bool m_active = false;
};

} // namespace vantu::modules::datasource
