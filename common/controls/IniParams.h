#pragma once

#include "common/controls/ControlSettings.h"
#include "common/controls/MorviColorCore.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace vantu {

// The window placement as it is kept: flags, show command, minimised and maximised
// positions and the normal rectangle.
struct TWindowPlacement {
    int flags = 0;
    int showCmd = 1;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    int normL = 0, normT = 0, normR = 0, normB = 0;
};

// Keeps, between runs, where a dialog's window was and what some of its controls held.
class TIniParams {
public:
    explicit TIniParams(QWidget* owner, IControlSettings* settings = nullptr);

    QString Filename() const { return m_filename; }
    void setFilename(const QString& v) {
        if (!v.isEmpty() && v != m_filename)
            m_filename = v;
    }
    QString PositionName() const { return m_positionName; }
    void setPositionName(const QString& v) {
        if (!v.isEmpty() && v != m_positionName)
            m_positionName = v;
    }
    QString DefaultSection() const { return m_defaultSection; }
    void setDefaultSection(const QString& v) {
        if (!v.isEmpty() && v != m_defaultSection)
            m_defaultSection = v;
    }
    // Component;Section;Key, one line per kept control.
    QStringList Params;
    bool FormStorePosition = false;

    // False when a control's value could not be written.
    bool SaveParams();
    void LoadParams();
    void LoadPosition();
    void SavePlacement(const QString& file);
    void LoadPlacement(const QString& file);
    void RenameSection(const QString& oldSection, const QString& newSection);
    QStringList LoadStrings(const QString& section);
    // False when the file could not be written.
    bool SaveStrings(const QString& section, const QStringList& strings);

    // The placement of the owner window and its application.
    static TWindowPlacement placementOf(const QWidget* window);
    static void applyPlacement(QWidget* window, const TWindowPlacement& p);

private:
    struct Entry {
        QString component, section, key;
    };
    Entry entry(const QString& line) const;
    QWidget* findComponent(const QString& name) const;
    bool writeValue(QWidget* w, const QString& section, const QString& key);
    void applyValue(QWidget* w, const QString& value);

    QPointer<QWidget> m_owner;
    IControlSettings* m_settings;
    QString m_filename, m_positionName, m_defaultSection;
};

} // namespace vantu
