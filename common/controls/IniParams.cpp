#include "common/controls/IniParams.h"
#include "common/controls/LineStyleComboBox.h"
#include "common/controls/MorviColor.h"
#include "common/controls/Scrollings.h"
#include "common/controls/SpinPub.h"
#include "common/zColorText.h"
#include "platform/error/EVantuError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace vantu {

namespace {

const QString kPlacementKeys[10] = {QStringLiteral("FormFlags"),    QStringLiteral("FormShowCmd"),
                                    QStringLiteral("FormMinPosX"),  QStringLiteral("FormMinPosY"),
                                    QStringLiteral("FormMaxPosX"),  QStringLiteral("FormMaxPosY"),
                                    QStringLiteral("FormNormPosL"), QStringLiteral("FormNormPosT"),
                                    QStringLiteral("FormNormPosR"), QStringLiteral("FormNormPosB")};

bool toInt(const QString& s, int& v) {
    bool ok = false;
    const int i = s.trimmed().toInt(&ok);
    if (ok)
        v = i;
    return ok;
}

} // namespace

TIniParams::TIniParams(QWidget* owner, IControlSettings* settings)
    : m_owner(owner), m_settings(settings ? settings : &defaultControlSettings()) {
    const QString name = owner ? owner->objectName() : QString();
    m_defaultSection = name;
    m_filename = QStringLiteral("Ini") + (name.left(5) + QStringLiteral(".ini")).toLower();
    m_positionName = QStringLiteral("ip") + (name.left(5) + QStringLiteral("Pos.ini")).toLower();
}

TIniParams::Entry TIniParams::entry(const QString& line) const {
    const QStringList f = line.split(QLatin1Char(';'));
    Entry e;
    e.component = f.value(0);
    e.section = f.value(1);
    e.key = f.value(2);
    if (e.section.isEmpty())
        e.section = m_defaultSection;
    if (e.key.isEmpty())
        e.key = e.component;
    return e;
}

QWidget* TIniParams::findComponent(const QString& name) const {
    if (!m_owner || name.isEmpty())
        return nullptr;
    for (QWidget* w : m_owner->findChildren<QWidget*>())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

bool TIniParams::writeValue(QWidget* w, const QString& section, const QString& key) {
    bool written = true;
    auto put = [&](const QString& v) {
        written = m_settings->writeString(m_filename, section, key, v);
    };
    // Radio groups keep the index of their chosen item, whatever widget stands for them.
    if (const QVariant index = w->property("itemIndex"); index.isValid())
        put(QString::number(index.toInt()));
    else if (auto* c = qobject_cast<QCheckBox*>(w))
        put(c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    else if (auto* r = qobject_cast<QRadioButton*>(w))
        put(r->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    else if (auto* l = dynamic_cast<TLineStyleComboBox*>(w))
        put(l->currentIndex() >= 0 ? l->itemText(l->currentIndex()) : QString());
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        put(e->text());
    else if (auto* b = qobject_cast<QPushButton*>(w))
        put(b->text());
    else if (auto* cb = qobject_cast<QComboBox*>(w))
        put(cb->currentText());
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        put(g->title());
    else if (auto* lb = qobject_cast<QLabel*>(w))
        put(lb->text());
    else if (auto* t = qobject_cast<QTabBar*>(w))
        put(QString::number(t->currentIndex()));
    else if (auto* tw = qobject_cast<QTabWidget*>(w))
        put(QString::number(tw->currentIndex()));
    else if (auto* s = qobject_cast<QStackedWidget*>(w))
        put(QString::number(s->currentIndex()));
    else if (auto* lw = qobject_cast<QListWidget*>(w))
        put(QString::number(lw->currentRow()));
    else if (auto* sp = qobject_cast<QSpinBox*>(w))
        put(QString::number(sp->value()));
    else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
        QStringList widths;
        for (int c = 1; c < grid->columnCount(); ++c)
            widths << QString::number(grid->columnWidth(c));
        put(widths.join(QLatin1Char(';')));
    } else if (auto* sc = dynamic_cast<TScrollings*>(w))
        put(QString::number(sc->FirstIndex()));
    else if (auto* spin = dynamic_cast<TSpinPub*>(w))
        put(spin->core().ValueType() == vtFloat ? QString::number(spin->FloatValue(), 'g', 15)
                                                : QString::number(spin->IntValue()));
    else if (auto* col = dynamic_cast<TMorviColor*>(w))
        put(ColorToText(col->SelectionColor()));
    return written;
}

void TIniParams::applyValue(QWidget* w, const QString& value) {
    int i = 0;
    const auto indexOr = [&](int fallback) { return toInt(value, i) ? i : fallback; };
    if (w->property("itemIndex").isValid())
        w->setProperty("itemIndex", indexOr(-1));
    else if (auto* c = qobject_cast<QCheckBox*>(w))
        c->setChecked(indexOr(0) != 0);
    else if (auto* r = qobject_cast<QRadioButton*>(w))
        r->setChecked(indexOr(0) != 0);
    else if (auto* l = dynamic_cast<TLineStyleComboBox*>(w)) {
        const int at = l->findText(value);
        if (at >= 0)
            l->setLineStyle(at);
        else
            l->setCurrentIndex(-1);
    } else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(value);
    else if (auto* b = qobject_cast<QPushButton*>(w))
        b->setText(value);
    else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        if (cb->isEditable())
            cb->setEditText(value);
        else
            cb->setCurrentIndex(cb->findText(value));
    } else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(value);
    else if (auto* lb = qobject_cast<QLabel*>(w))
        lb->setText(value);
    else if (auto* t = qobject_cast<QTabBar*>(w)) {
        const int v = indexOr(-1);
        t->setCurrentIndex(v >= 0 && v < t->count() ? v : -1);
    } else if (auto* tw = qobject_cast<QTabWidget*>(w)) {
        const int v = indexOr(-1);
        tw->setCurrentIndex(v >= 0 && v < tw->count() ? v : -1);
    } else if (auto* s = qobject_cast<QStackedWidget*>(w)) {
        const int v = indexOr(-1);
        s->setCurrentIndex(v >= 0 && v < s->count() ? v : -1);
    } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
        const int v = indexOr(-1);
        lw->setCurrentRow(v >= 0 && v < lw->count() ? v : -1);
    } else if (auto* sp = qobject_cast<QSpinBox*>(w))
        sp->setValue(indexOr(0));
    else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
        const QStringList parts = value.split(QLatin1Char(';'));
        for (int c = 0; c < parts.size(); ++c) {
            int width = 0;
            if (!toInt(parts[c], width))
                throw EVantuError("EConvertError",
                                  QStringLiteral("'%1' is not a valid integer value")
                                      .arg(parts[c])
                                      .toStdString());
            if (c + 1 < grid->columnCount())
                grid->setColumnWidth(c + 1, width);
        }
    } else if (auto* sc = dynamic_cast<TScrollings*>(w)) {
        int v = 0;
        if (!toInt(value, v))
            throw EVantuError(
                "EConvertError",
                QStringLiteral("'%1' is not a valid integer value").arg(value).toStdString());
        sc->SetFirstIndex(v);
    } else if (auto* spin = dynamic_cast<TSpinPub*>(w)) {
        bool ok = false;
        if (spin->core().ValueType() == vtFloat) {
            QString t = value.trimmed();
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            const double d = t.toDouble(&ok);
            // Read as a currency number: four decimals.
            if (ok)
                spin->setFloatValue(std::nearbyint(d * 10000.0) / 10000.0);
        } else {
            int v = 0;
            ok = toInt(value, v);
            if (ok)
                spin->setIntValue(v);
        }
        if (!ok)
            spin->setFloatValue(spin->core().MinValue());
    } else if (auto* col = dynamic_cast<TMorviColor*>(w)) {
        TColor c = 0;
        if (!TryTextToColor(value, c))
            c = 0;
        col->setSelectionColor(c);
    }
}

bool TIniParams::SaveParams() {
    bool written = true;
    for (const QString& line : Params) {
        const Entry e = entry(line);
        if (QWidget* w = findComponent(e.component))
            written = writeValue(w, e.section, e.key) && written;
    }
    if (FormStorePosition) {
        try {
            SavePlacement(m_positionName);
        } catch (const EVantuError&) {
            // A silent abort: the values written before stay written.
        }
    }
    return written;
}

void TIniParams::LoadParams() {
    QStringList sections;
    for (const QString& line : Params) {
        const QString s = entry(line).section;
        bool seen = false;
        for (const QString& t : sections)
            seen = seen || t.compare(s, Qt::CaseInsensitive) == 0;
        if (!seen)
            sections << s;
    }
    QStringList keys, keySections;
    QList<QPair<QString, QString>> values;
    for (const QString& s : sections) {
        for (const QString& k : m_settings->readSection(m_filename, s)) {
            keys << k;
            keySections << s;
        }
        values += m_settings->readSectionValues(m_filename, s);
    }
    for (int i = 0; i < keys.size(); ++i) {
        for (const QString& line : Params) {
            const Entry e = entry(line);
            if (e.key != keys[i] || e.section != keySections[i])
                continue;
            QWidget* w = findComponent(e.component);
            if (w) {
                for (const auto& v : values)
                    if (v.first.compare(keys[i], Qt::CaseInsensitive) == 0) {
                        applyValue(w, v.second);
                        break;
                    }
            }
            break;
        }
    }
}

void TIniParams::LoadPosition() {
    LoadPlacement(m_positionName);
}

TWindowPlacement TIniParams::placementOf(const QWidget* window) {
    TWindowPlacement p;
    p.showCmd = window->isMinimized() ? 2 : window->isMaximized() ? 3 : 1;
    QRect r = window->isMaximized() || window->isMinimized() ? window->normalGeometry()
                                                             : window->geometry();
    if (!r.isValid())
        r = window->geometry();
    p.normL = r.left();
    p.normT = r.top();
    p.normR = r.left() + r.width();
    p.normB = r.top() + r.height();
    p.minX = p.minY = p.maxX = p.maxY = -1;
    return p;
}

void TIniParams::applyPlacement(QWidget* window, const TWindowPlacement& p) {
    if (!(p.normL < p.normR))
        return;
    window->setGeometry(p.normL, p.normT, p.normR - p.normL, p.normB - p.normT);
    Qt::WindowStates s = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (p.showCmd == 2 || p.showCmd == 6 || p.showCmd == 7)
        s |= Qt::WindowMinimized;
    else if (p.showCmd == 3)
        s |= Qt::WindowMaximized;
    window->setWindowState(s);
}

void TIniParams::SavePlacement(const QString& file) {
    if (!m_owner)
        throw EVantuError("EAbort", "Unable to retrieve window placement");
    const TWindowPlacement p = placementOf(m_owner->window());
    const int v[10] = {p.flags, p.showCmd, p.minX,  p.minY,  p.maxX,
                       p.maxY,  p.normL,   p.normT, p.normR, p.normB};
    for (int i = 0; i < 10; ++i)
        m_settings->writeString(file, m_defaultSection, kPlacementKeys[i], QString::number(v[i]));
}

void TIniParams::LoadPlacement(const QString& file) {
    int v[10];
    for (int i = 0; i < 10; ++i) {
        v[i] = i == 1 ? 1 : 0;
        toInt(m_settings->readString(file, m_defaultSection, kPlacementKeys[i], QString()), v[i]);
    }
    const TWindowPlacement p{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
    if (m_owner)
        applyPlacement(m_owner->window(), p);
}

void TIniParams::RenameSection(const QString& oldSection, const QString& newSection) {
    for (QString& line : Params) {
        QStringList f = line.split(QLatin1Char(';'));
        if (f.size() >= 2 && f[1].compare(oldSection, Qt::CaseInsensitive) == 0) {
            f[1] = newSection;
            while (f.size() < 3)
                f << QString();
            line = f.mid(0, 3).join(QLatin1Char(';'));
        }
    }
}

QStringList TIniParams::LoadStrings(const QString& section) {
    QStringList out;
    for (const QString& k : m_settings->readSection(m_filename, section))
        out << m_settings->readString(m_filename, section, k, QString());
    return out;
}

bool TIniParams::SaveStrings(const QString& section, const QStringList& strings) {
    bool written = m_settings->eraseSection(m_filename, section);
    for (int i = 0; i < strings.size(); ++i)
        written =
            m_settings->writeString(m_filename, section, QString::number(i), strings[i]) && written;
    return written;
}

} // namespace vantu
