#pragma once

#include "common/controls/ControlSettings.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vantu {

// What the browse button bound to a combo opens.
enum TDialogs { dOpenFile = 0, ddOpenDir = 1 };

// The recent-entries combo without its widget: the entries (newest first), the shown text and
// their keeping in a settings file.
class ChronicleComboCore {
public:
    explicit ChronicleComboCore(IControlSettings* settings = nullptr);

    QString Section = QStringLiteral("Default");
    QString FileName = QStringLiteral("chroniclecombo");
    QString FilePath; // the data root at construction
    int MaxItems = 10;
    bool EmptyText = true;
    // Names that make up the effective section when Section is "Default".
    QString parentName, name;

    QStringList entries;
    QString text;
    QString hint;
    // Kind of the bound browse button, when one is bound.
    bool buttonBound = false;
    TDialogs buttonKind = dOpenFile;

    QString ResolveSection() const;
    QString GetIniPath();
    void SaveEntries();
    void LoadEntries() { LoadEntriesFrom(GetIniPath()); }
    void LoadEntriesFrom(const QString& iniPath);
    void AddEntry(const QString& t);
    void TrimToMax();
    // The combo's change notification: OnChange, then trimming and the hint.
    void TextChanged(const QString& t);
    std::function<void()> OnChange;
    // Told when the entries or the text changed, so the widget can follow.
    std::function<void()> changed;

private:
    IControlSettings* m_settings;
};

} // namespace vantu
