#pragma once

#include "design/CustomControls.h"
#include "formulary/FPicking.h"

#include <QAbstractProxyModel>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class QTableView;

// The windows of the data-entry form: the base dialog that hands every event to the form
// controller and owns the record picking and the criteria grid, the standard dialog and the
// custom dialog read from a form file.
namespace vantu {
class IData_IT;
}

namespace Ui {
class TFormulStdDg;
}

namespace vantu::modules {
class TCommonsDM;
}
namespace vantu::modules::datasource {
class TzFilterComboGrid;
}

namespace vantu::formulary {

using design::TFormularyInfo;

using modules::TCommonsDM;
class TFormTablestore;
class TFormulCtrl;
using modules::datasource::TzFilterComboGrid;

// The record grid's rows: a first column without field that numbers the rows, then the
// fields of the record set. A proxy, so the shared record cells find each field's kind.
class TRecordGridModel : public QAbstractProxyModel {
    Q_OBJECT

public:
    explicit TRecordGridModel(QAbstractItemModel& Source, QObject* Parent = nullptr);

    QModelIndex index(int Row, int Column,
                      const QModelIndex& Parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex&) const override { return QModelIndex(); }
    QModelIndex mapToSource(const QModelIndex& Index) const override;
    QModelIndex mapFromSource(const QModelIndex& Index) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    bool hasChildren(const QModelIndex& Parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& Parent) const override;
    void fetchMore(const QModelIndex& Parent) override;

private:
    QPointer<QAbstractItemModel> m_source;
};

class TFormulDg : public QDialog {
    Q_OBJECT

public:
    TFormulDg(TFormulCtrl& Controller, QWidget* Parent);
    ~TFormulDg() override;

    TFormulCtrl& Controller() { return m_controller; }
    TFormularyInfo* Info() const;
    QTableView* Grid() const;
    TzFilterComboGrid* CriteriaGrid() const;

    // Binds the record grid to the data module's answer (none: unbound, without columns).
    void SetGridSource(TCommonsDM* Source);
    TCommonsDM* GridSource() const { return m_gridSource; }
    // Builds the criteria grid in "panDataBase" over the data module.
    void CreateCriteriaGrid(TCommonsDM& DataModule, IData_IT* Data, TFormTablestore& Tablestore);
    // Puts Text in "edPicking" and selects its rows in the grid.
    void ApplyPicking(const QString& Text);
    const TPickingSet& Picking() const { return m_picking; }

    // Handlers, by the names the form files bind.
    void Preview();
    void Print();
    void btnCancelClick();
    void btnSelFileClick();
    void ChangeFileName();
    void ChangeQuantity(int Value);
    void ChangeLinitQuantity(bool Checked);
    void ChangeUseQty(bool Checked);
    void ChangePrinter();
    void ViewPrinterProperties();
    void ChangeField();
    void chkRectoClick(bool Checked);
    void chkVersoClick(bool Checked);
    void chkEncodeTracksClick(bool Checked);
    void btnSelectTwainClick();
    void ExtMethodClick();
    void cbIndexChange();
    void tvFilterChange();
    void edSearchChange(const QString& Text);
    void dxDBGridClick();
    void dxDBGridDblClick();

protected:
    // Connects the controls found by their names to the handlers; FixedQuantity leaves the
    // quantity box without its handler.
    void ConnectControls(bool FixedQuantity);
    void closeEvent(QCloseEvent* Event) override;
    void reject() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // The "Search on" and picking texts of the selection method shown.
    bool ShowsFromIndex() const;

private:
    void pickingEntered();
    void pickingFromGrid();

    TFormulCtrl& m_controller;
    QPointer<TzFilterComboGrid> m_criteria;
    TPickingSet m_picking;
    TCommonsDM* m_gridSource = nullptr;
    std::unique_ptr<TRecordGridModel> m_gridModel;
};

// The standard dialog: a fixed layout, sheets for the input values and the database records.
class TFormulStdDg : public TFormulDg {
    Q_OBJECT

public:
    TFormulStdDg(TFormulCtrl& Controller, QWidget* Parent);
    ~TFormulStdDg() override;

protected:
    // F1 opens the form's help topic, as the help button does, and goes no further.
    void keyPressEvent(QKeyEvent* Event) override;

private:
    std::unique_ptr<::Ui::TFormulStdDg> m_ui;
};

// A custom dialog: the controls of a form file, below a document panel of its own.
class TFormulPersoDg : public TFormulDg {
    Q_OBJECT
    Q_PROPERTY(int Left READ x WRITE SetLeft)
    Q_PROPERTY(int Top READ y WRITE SetTop)
    Q_PROPERTY(int Width READ width WRITE SetWidth)
    Q_PROPERTY(int Height READ height WRITE SetHeight)
    Q_PROPERTY(int ClientWidth READ width WRITE SetWidth)
    Q_PROPERTY(int ClientHeight READ height WRITE SetHeight)
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    // The form's colour and font, which its controls follow where theirs keep the defaults.
    Q_PROPERTY(vantu::filer::TColorValue Color READ Color WRITE SetColor)
    Q_PROPERTY(vantu::design::TFont* Font READ Font)
    // A visibility stored in the form file is ignored.
    Q_PROPERTY(bool Visible READ isVisible WRITE IgnoreVisible)

public:
    // Reads FormFile; raises when it cannot be read or holds a class no form may hold.
    TFormulPersoDg(const QString& FormFile, TFormulCtrl& Controller, QWidget* Parent);
    // Keeps the documents chosen for a form that names none.
    ~TFormulPersoDg() override;

    // Prepares the read form for the runtime: its parameter, filter and index panels, its
    // selection methods, its documents and the handlers of its controls.
    void Prepare();

    QString DefaultMethod;
    QString PreferredFilter;
    QString PreferredIndex;
    bool FixedQuantity = false;

    filer::TColorValue Color() const { return m_look.Color; }
    void SetColor(filer::TColorValue Value) {
        m_look.Color = Value;
        m_look.Apply();
    }
    design::TFont* Font() const { return m_look.Font; }

    void SetLeft(int Value) { move(Value, y()); }
    void SetTop(int Value) { move(x(), Value); }
    void SetWidth(int Value) { resize(Value, height()); }
    void SetHeight(int Value) { resize(width(), Value); }
    void IgnoreVisible(bool) {}

private:
    void prepareParams();
    void prepareExtractMode();
    void prepareDocuments();

    design::TControlLook m_look;
    bool m_namesDocuments = false;
};

// The custom forms' recent documents in the data root, as "FormulFileNames.sav" holds the
// standard form's.
inline constexpr char CustomRecentDocumentsFile[] = "PersoFormulFileNames.sav";

// A document entry of a form: as it is when the file exists, else in the documents folder when
// it names no folder, else empty.
QString ResolveDocumentPath(const QString& Path);

} // namespace vantu::formulary
