#pragma once

#include "vantu/modules/MModule_Dg.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QVBoxLayout>
#include <QVariantList>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QResizeEvent;
class QSortFilterProxyModel;
class QTableView;

// The page forms the explorer pages share: a banner over a grid of one work table, and the
// forms of the Administration module's users, audit and report pages.
namespace vantu::modules {

// A link of a home page: an underlined text with the hand cursor that sends one command to
// its module; under the mouse it takes the hover colour, elsewhere the button-text colour.
class TModuleLink : public QPushButton {
public:
    TModuleLink(const QString& Name, const QString& Caption, QWidget* Parent);
    static QColor HoverColor() { return QColor(0x50, 0x82, 0xBE); }

protected:
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
};

// The frame of a home page in the module explorer's colours: the title band (the title white
// bold on the dialog colour) with a thin band of the rectangle colour under it, and each
// section's title on the dialog colour over a rule of that colour. Band, Rule: the names of the
// thin band and of the rule.
QLabel* AddTitleBand(QVBoxLayout& Layout, QWidget& Page, const QString& Title, const char* Band);
void AddSectionTitle(QVBoxLayout& Layout, QLabel& Title, const char* Rule);

// A banner over a read-only grid of a work table.
class TBannerGrid : public QWidget {
public:
    TBannerGrid(const QString& Name, QWidget* Parent);
    // Fills the grid from a query of the alias's work database, its values bound; Captions
    // names the columns (translated here). The first fill of the grid fits its scroll bars.
    void Show(const char* Alias, const QString& Select, const QVariantList& Values,
              const QStringList& Captions);
    // Moves to the row whose column equals Key; the grid stays where it is without one.
    void MoveTo(const QString& Key, int Column = 0);
    // A click on a column's header sorts the rows by it; the sort is stable, so the column
    // clicked before orders the rows it leaves equal (several columns sort together).
    void SortByHeaders();
    // Fits the scroll bars and the column widths to the rows shown, at each fill and each
    // resize, not only at the first fill.
    void FitAlways();
    QLabel* Banner = nullptr;
    QTableView* Grid = nullptr;
    QSqlQueryModel Model;

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    bool m_adjusted = false;
    bool m_fitAlways = false;
    QSortFilterProxyModel* m_sorted = nullptr;
};

std::unique_ptr<IModulePage> makeRightsPage(TModule_Dg& Explorer, TIhmSubMediator_Ge& Page);
std::unique_ptr<IModulePage> makeDocAuditPage(TModule_Dg& Explorer, TIhmSubMediator_Ge& Page);
std::unique_ptr<IModulePage> makeAuditPage(TModule_Dg& Explorer, TIhmSubMediator_Ge& Page);
// The Printing services module's pages, by page number.
std::unique_ptr<IModulePage> makePrintingSrvPage(TModule_Dg& Explorer, TIhmSubMediator_Ge& Page);

} // namespace vantu::modules
