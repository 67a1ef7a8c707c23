/*
 * Keeps the dock side, row and visibility of the toolbars in the registry, one subkey per bar name
 * below the key the caller passes. Saving and loading walk the same indexes from StandardBar up,
 * so the main menu is neither stored nor changed. A bar whose key does not open is passed over
 * without stopping the others. The shipped ini file is copied into the registry only; the bars in
 * memory stay as they are.
 */
#include "vantu/shell/MBarLayout.h"

#include "common/zRegistry.h"
#include "platform/error/EVantuError.h"
#include "platform/inifile/IniFile.h"
#include "platform/path/Path.h"
#include "vantu/shell/MBarItems.h"

#include <QFileInfo>

namespace vantu::shell {

namespace {

const QString BarsRoot = QStringLiteral("\\Software\\Morvi Systems\\Vantu\\Bars\\");
const QString Visible = QStringLiteral("Visible");
const QString Dock = QStringLiteral("Dock");
const QString Row = QStringLiteral("Row");

// Indexed by TDockSide, so the order must match the enum. The registry holds these names too:
// renaming one makes stored values unknown to dockFromName.
const char* const DockNames[] = {"Top", "Bottom", "Left", "Right"};

QString dockName(TDockSide side) {
    return QString::fromLatin1(DockNames[static_cast<int>(side)]);
}

bool dockFromName(const QString& name, TDockSide& side) {
    for (int i = 0; i < 4; ++i)
        if (name.compare(QLatin1String(DockNames[i]), Qt::CaseInsensitive) == 0) {
            side = static_cast<TDockSide>(i);
            return true;
        }
    return false;
}

} // namespace

QString barsKeyOf(const QString& Module) {
    return BarsRoot + Module;
}

void SaveBarLayout(const TBarManager& Bars, const QString& Key) {
    if (Key.isEmpty())
        return;
    TZRegistry registry;
    for (int32_t i = StandardBar; i < BarCount; ++i) {
        const TBar& bar = Bars.Bar(i);
        if (!registry.OpenKey(Key + u'\\' + bar.Name(), true))
            continue;
        registry.WriteInteger(Visible, bar.Visible() ? 1 : 0);
        registry.WriteString(Dock, dockName(bar.Dock()));
        registry.WriteInteger(Row, bar.Row());
        registry.CloseKey();
    }
}

void LoadBarLayout(TBarManager& Bars, const QString& Key) {
    if (Key.isEmpty())
        return;
    TZRegistry registry;
    for (int32_t i = StandardBar; i < BarCount; ++i) {
        TBar& bar = Bars.Bar(i);
        if (!registry.OpenKeyReadOnly(Key + u'\\' + bar.Name()))
            continue;
        // The values are applied one by one: a failure at Dock leaves the new visibility in place
        // and the row unread.
        try {
            if (registry.ValueExists(Visible))
                bar.SetVisible(registry.ReadInteger(Visible) != 0);
            // Has no value until dockFromName finds a match, so SetDock must stay behind that
            // test.
            TDockSide side;
            if (registry.ValueExists(Dock) && dockFromName(registry.ReadString(Dock), side))
                bar.SetDock(side);
            if (registry.ValueExists(Row))
                bar.SetRow(registry.ReadInteger(Row));
        } catch (const ERegistryException&) {
            // A value of another kind: the rest of this bar keeps its layout.
        }
        registry.CloseKey();
    }
}

QString defaultBarLayoutsFile() {
    return programDir() + QStringLiteral("/resources/DefaultBars.ini");
}

bool applyDefaultBarLayouts() {
    const QString file = defaultBarLayoutsFile();
    if (!QFileInfo(file).isFile())
        return false;
    try {
        IniFile shipped(file);
        TZRegistry registry;
        for (const QString& section : shipped.ReadSections()) {
            // Section "Design\Standard" gives the key that SaveBarLayout uses for a bar named
            // Standard under barsKeyOf("Design").
            if (!registry.OpenKey(BarsRoot + section, true))
                continue;
            for (const QString& key : shipped.ReadSection(section))
                registry.WriteString(key, shipped.ReadString(section, key, QString()));
            registry.CloseKey();
        }
    } catch (const EVantuError&) {
        // Sections written before the error stay in the registry.
        return false;
    }
    return true;
}

} // namespace vantu::shell
