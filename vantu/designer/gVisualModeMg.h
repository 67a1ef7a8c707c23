#pragma once

#include "common/DynamicIntFactory.h"
#include "vantu/modules/IFieldNavigator.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

// The view mode of a designer view: the design, sample lengths, record values, with or without
// the variable names; a request flag redraws even when the mode stays. The record values come
// from the "Field Navigator" pane, one pane for every view.
namespace vantu::designer {

class TScreenView;

enum TViewModeFlag : uint8_t {
    vmDesign = 1,
    vmMaxLengths = 2,
    vmRecordValues = 4,
    vmVariableNames = 8,
    vmRefresh = 16
};

// The pane every view's mode manager shares: the main window installs Create; the pane is made
// for the first manager and freed with the last.
struct TFieldNavigatorShare {
    std::function<std::shared_ptr<modules::IFieldNavigator>()> Create;
    // The main window takes the focus back when the pane hides.
    std::function<void()> FocusMainWindow;
    std::shared_ptr<modules::IFieldNavigator> Pane;
    int32_t Users = 0;
};
// The share of the program state in use.
TFieldNavigatorShare& fieldNavigatorShare();

class TVisualModeMg {
public:
    explicit TVisualModeMg(TScreenView& View);
    ~TVisualModeMg();
    TVisualModeMg(const TVisualModeMg&) = delete;
    TVisualModeMg& operator=(const TVisualModeMg&) = delete;

    // The mode Flags give against the current mode: 0 turns the names off, 8 turns them on,
    // any other mode keeps them as they are.
    static uint8_t Normalise(uint8_t Flags, uint8_t Current);
    // Lengths (2) and record values (4) are fetched from the variable data object first; then
    // the view shows the mode and redraws, unless the mode stays and no refresh is asked.
    // DocumentFileName is the document whose variables the pane lists.
    void SetMode(uint8_t Flags, const QString& DocumentFileName);
    void SetMode(uint8_t Flags);
    uint8_t Mode() const;
    // A record of the pane became current: each pair's variable shows its field's value (a
    // phrase-library variable the phrase under that key, a file variable "@" and a small text
    // file the file's text).
    void RecordChanged(const QStringList& Pairs, bool Redraw,
                       const modules::TNavigatorRecord& Record);
    // The "variable=value" lines a record gives, in the record's field order.
    QStringList RecordValues(const QStringList& Pairs, const modules::TNavigatorRecord& Record);
    void HideNavigator();

    // Where the record values come from shows or hides with mode 4.
    std::function<void(bool Visible)> OnNavigatorVisible;
    // The phrase library, loaded for each record; tests give their own.
    std::function<void(ComPtr<IPhrasebook_It>&)> GetPhrasebook = GetPhrasebookIntf;
    std::function<void(ComPtr<IPhrasebook_It>&)> ReleasePhrasebook = ReleasePhrasebookIntf;

private:
    QStringList variableNames() const;
    void showMaxLengths();
    void fillNavigator(const QString& DocumentFileName);
    void showInputValues();
    void hookNavigator();

    TScreenView& m_view;
};

} // namespace vantu::designer
