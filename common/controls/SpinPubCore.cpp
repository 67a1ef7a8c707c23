#include "common/controls/SpinPubCore.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace vantu {

namespace {
// A whole number held in a double, as an integer; past the ends it stops at the end.
int32_t saturated(double whole) {
    if (whole >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (whole <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}
} // namespace

int32_t spinRound(double x) {
    // nearbyint follows the default rounding mode: nearest, halves to even.
    return std::isnan(x) ? 0 : saturated(std::nearbyint(x));
}

int32_t spinTrunc(double x) {
    return std::isnan(x) ? 0 : saturated(std::trunc(x));
}

SpinPubCore::SpinPubCore() = default;

void SpinPubCore::Loaded() {
    m_loading = false;
    ShowClampedValue();
}

void SpinPubCore::ShowClampedValue() {
    if (m_loading)
        return;
    ClampValue(m_value, m_unitValue);
    DisplayValue(m_value);
}

// ---- box text ---------------------------------------------------------------------------

void SpinPubCore::setBoxText(const QString& t) {
    m_text = t;
    if (m_caret > m_text.size())
        m_caret = m_text.size();
    if (onBoxChanged)
        onBoxChanged();
    // Writing the box raises its change notice unless the handler is detached.
    if (m_attached)
        EditChange();
}

void SpinPubCore::userEdited(const QString& text, int caret) {
    m_text = text;
    m_caret = caret;
    if (m_attached)
        EditChange();
}

QString SpinPubCore::formatNumber(double x, int decimals) const {
    QString s = QString::asprintf("%.*f", decimals < 0 ? 0 : decimals, x);
    if (m_sep != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), m_sep);
    return s;
}

bool SpinPubCore::readNumber(const QString& t, double& out) const {
    QString s = t.trimmed();
    if (s.isEmpty())
        return false;
    if (m_sep != QLatin1Char('.')) {
        if (s.contains(QLatin1Char('.')))
            return false;
        s.replace(m_sep, QLatin1Char('.'));
    }
    for (QChar c : s)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') ||
              c == QLatin1Char('+') || c == QLatin1Char('e') || c == QLatin1Char('E')))
            return false;
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

double SpinPubCore::ParseText(const QString& text) {
    QString t = text;
    qsizetype at = m_prefix.isEmpty() ? -1 : t.indexOf(m_prefix);
    if (at >= 0)
        t.remove(at, m_prefix.size());
    else if (!m_prefixTrim.isEmpty() && (at = t.indexOf(m_prefixTrim)) >= 0)
        t.remove(at, m_prefixTrim.size());
    if (t.endsWith(m_sep)) {
        t += QLatin1Char('0');
        m_trailingSep = true;
    }
    double v = 0;
    if (readNumber(t, v))
        return v;
    return m_spinMode == smMetric ? ConvertSpinUnit(m_unitValue, m_unitEdit, m_value, m_ppi)
                                  : m_value;
}

QString SpinPubCore::StripPrefix() {
    const bool trailing = m_trailingSep;
    const double v = ParseText(m_text);
    m_trailingSep = trailing;
    QString s = formatNumber(v, 4);
    if (s.contains(m_sep)) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(m_sep))
            s.chop(1);
    }
    return s;
}

void SpinPubCore::ApplyPrefix(const QString& bare) {
    m_attached = false;
    m_maxLength = m_prefix.size() + 8;
    setBoxText(m_prefixPosition == ppRight ? bare + m_prefix : m_prefix + bare);
    m_attached = true;
}

void SpinPubCore::DisplayValue(double x) {
    if (m_noDisplay)
        return;
    m_attached = false;
    const double n =
        m_spinMode == smMetric ? ConvertSpinUnit(m_unitValue, m_unitEdit, x, m_ppi) : x;
    const int d = (m_spinMode == smNone || m_precisionMode == pmFixed) ? m_precision
                                                                       : Precisions.at(m_unitEdit);
    QString s;
    if (m_valueType == vtFloat) {
        const double p = std::pow(10.0, d);
        const double rd = std::nearbyint(n * p) / p;
        s = rd == std::nearbyint(n) ? formatNumber(n, 0) : formatNumber(n, d);
    } else {
        s = QString::number(spinRound(n));
    }
    if (m_trailingSep) {
        s += m_sep;
        m_trailingSep = false;
    }
    ApplyPrefix(s);
}

// ---- clamping and events ----------------------------------------------------------------

void SpinPubCore::ClampValue(double& v, TSpinUnit unit) const {
    if (m_max == m_min)
        return;
    double lo = m_min, hi = m_max;
    if (m_spinMode == smMetric) {
        lo = ConvertSpinUnit(m_unitLimit, unit, lo, m_ppi);
        hi = ConvertSpinUnit(m_unitLimit, unit, hi, m_ppi);
    }
    v = std::min(v, hi);
    v = std::max(v, lo); // the minimum wins when the bounds cross
}

namespace {
// Applies a handler's answer: a changed real wins, else a changed integer.
double fireOne(const TSpinChangeEvent& ev, SpinPubCore& self, double v, int32_t i) {
    if (!ev)
        return v;
    double f = v;
    int32_t n = i;
    ev(self, f, n);
    if (f != v)
        return f;
    if (n != i)
        return n;
    return v;
}
} // namespace

void SpinPubCore::setFloatValue(double v) {
    double x = v;
    if (m_spinMode == smNone && m_valueType == vtInt)
        x = spinRound(x);
    if (!m_loading)
        ClampValue(x, m_unitValue);
    x = fireOne(OnChangeAll, *this, x, spinRound(x));
    m_value = x;
    ShowClampedValue();
}

void SpinPubCore::setIntValue(int32_t v) {
    setFloatValue(v); // a whole number: the rounding there leaves it as it is
}

// ---- properties -------------------------------------------------------------------------

void SpinPubCore::setNoDisplay(bool v) {
    if (v == m_noDisplay)
        return;
    if (v) {
        m_savedText = m_text;
        m_noDisplay = true;
        setBoxText(QString());
    } else {
        m_noDisplay = false;
        setBoxText(m_savedText);
    }
}

void SpinPubCore::setValueType(TValueType v) {
    m_valueType = v;
    if (m_spinMode == smNone && v == vtInt && !m_loading) {
        m_value = spinRound(m_value);
        m_increment = spinRound(m_increment);
        DisplayValue(m_value);
    }
}

void SpinPubCore::setIncrement(double v) {
    m_increment = m_valueType == vtInt ? spinRound(v) : v;
}

void SpinPubCore::setPrefix(const QString& v) {
    m_attached = false;
    const QString bare = StripPrefix();
    m_prefix = v;
    m_prefixTrim.clear();
    if (v.startsWith(QLatin1Char(' '))) {
        qsizetype i = 0;
        while (i < v.size() && v[i] == QLatin1Char(' '))
            ++i;
        m_prefixTrim = v.mid(i);
    }
    ApplyPrefix(bare);
}

void SpinPubCore::setPrefixPosition(TPrefixPosition v) {
    m_attached = false;
    const QString bare = StripPrefix();
    m_prefixPosition = v;
    ApplyPrefix(bare);
}

void SpinPubCore::setMinValue(double v) {
    m_min = v;
    ShowClampedValue();
}

void SpinPubCore::setMaxValue(double v) {
    m_max = v;
    ShowClampedValue();
}

void SpinPubCore::setUnitLimit(TSpinUnit v) {
    if (v != m_unitLimit && !m_loading) {
        m_min = ConvertSpinUnit(m_unitLimit, v, m_min, m_ppi);
        m_max = ConvertSpinUnit(m_unitLimit, v, m_max, m_ppi);
    }
    m_unitLimit = v;
}

void SpinPubCore::setUnitEdit(TSpinUnit v) {
    if (v == m_unitEdit)
        return;
    m_prefix = Prefixs.at(v);
    m_attached = false;
    m_unitEdit = v;
    if (!m_loading)
        DisplayValue(m_value);
}

void SpinPubCore::setUnitValue(TSpinUnit v) {
    if (v != m_unitValue && !m_loading)
        m_value = ConvertSpinUnit(m_unitValue, v, m_value, m_ppi);
    m_unitValue = v;
}

void SpinPubCore::setPrecision(int v) {
    if (v == m_precision)
        return;
    m_precision = v;
    if (!m_loading)
        DisplayValue(m_value);
}

void SpinPubCore::setPrecisionMode(TPrecisionMode v) {
    if (v == m_precisionMode)
        return;
    m_precisionMode = v;
    if (!m_loading)
        DisplayValue(m_value);
}

void SpinPubCore::setSpinMode(TSpinMode v) {
    if (v != m_spinMode) {
        m_spinMode = v;
        m_prefix = v == smNone ? QString() : Prefixs.at(m_unitEdit);
    }
    if (!m_loading)
        DisplayValue(m_value);
}

// ---- user actions -----------------------------------------------------------------------

double SpinPubCore::currentStep() const {
    if (m_spinMode == smNone)
        return m_increment;
    switch (m_incrementMode) {
    case imFixed:
        return m_increment;
    case imConverted:
        return ConvertSpinUnit(m_unitValue, m_unitEdit, m_increment, m_ppi);
    case imUnited:
        return Steps.at(m_unitEdit);
    }
    return m_increment;
}

double SpinPubCore::fireTwo(double v, int32_t i, bool truncated) {
    double f = v;
    int32_t n = i;
    if (OnChange)
        OnChange(*this, f, n);
    if (OnChangeAll)
        OnChangeAll(*this, f, n);
    if (f != v)
        return f;
    if (n != (truncated ? spinTrunc(v) : spinRound(v)))
        return n;
    return v;
}

void SpinPubCore::StepValue(int direction) {
    setNoDisplay(false);
    const double step = currentStep() * (direction < 0 ? -1 : 1);
    double r;
    if (m_spinMode == smMetric) {
        const double e = ConvertSpinUnit(m_unitValue, m_unitEdit, m_value, m_ppi) + step;
        r = ConvertSpinUnit(m_unitEdit, m_unitValue, e, m_ppi);
    } else {
        r = m_value + step;
    }
    ClampValue(r, m_unitValue);
    if (m_associate)
        m_associate->ReceiveAssociateValue(m_spinMode, m_unitValue, r);
    r = fireTwo(r, spinTrunc(r), true);
    DisplayValue(r);
    m_value = r;
}

void SpinPubCore::CommitValue() {
    double c = m_value;
    if (!m_loading)
        ClampValue(c, m_unitValue);
    if (m_associate)
        m_associate->ReceiveAssociateValue(m_spinMode, m_unitValue, c);
    double f = c;
    const int32_t i0 = spinRound(c);
    int32_t n = i0;
    if (OnChange)
        OnChange(*this, f, n);
    if (OnChangeAll)
        OnChangeAll(*this, f, n);
    if (f != m_value)
        m_value = f;
    else if (n != i0)
        m_value = n;
    ShowClampedValue();
}

void SpinPubCore::ReceiveAssociateValue(TSpinMode sourceMode, TSpinUnit sourceUnitValue, double v) {
    double x = fireOne(OnChangeAsso, *this, v, spinRound(v));
    if (sourceMode == smMetric && m_spinMode == smMetric)
        x = ConvertSpinUnit(sourceUnitValue, m_unitValue, x, m_ppi);
    setFloatValue(x);
}

void SpinPubCore::EditChange() {
    if (m_text.isEmpty() && !m_noDisplay)
        DisplayValue(m_value);
    const QString t = m_text;
    if (t == QLatin1String("-") || t == m_prefix || m_noDisplay)
        return;
    const int caret = m_caret;
    const double before = m_value;
    try {
        double v = ParseText(t);
        if (m_spinMode == smMetric)
            v = ConvertSpinUnit(m_unitEdit, m_unitValue, v, m_ppi);
        else if (m_valueType == vtInt)
            v = spinRound(v);
        ClampValue(v, m_unitValue);
        v = fireOne(OnEdChange, *this, v, spinRound(v));
        m_value = v;
        ShowClampedValue();
    } catch (...) {
        // A failing handler leaves the value as it was; the caret goes back below.
        m_value = before;
    }
    m_caret = std::min<int>(caret + (m_caretSkip ? 1 : 0), m_text.size());
    m_caretSkip = false;
    if (onBoxChanged)
        onBoxChanged();
}

bool SpinPubCore::IsKeyAccepted(QChar ch) {
    const ushort c = ch.unicode();
    const bool digit = c >= '0' && c <= '9';
    bool accepted =
        digit || c == '-' || (c < ' ' && c != '\r') || (m_valueType == vtFloat && ch == m_sep);
    if (accepted && m_text.isEmpty()) {
        // The first character into an empty box brings the unit text back.
        m_noDisplay = false;
        ApplyPrefix(QString());
    }
    if (c == '-' && !(m_caret == 0 && m_value >= 0))
        accepted = false;
    if (m_prefixPosition == ppLeft && m_caret < m_prefix.size())
        accepted = false;
    if (m_prefixPosition == ppRight && digit && m_caret > m_text.size() - m_prefix.size() &&
        m_text != QLatin1String("-"))
        accepted = false;
    if (m_caret == 0 && ch == m_sep)
        m_caretSkip = true;
    return accepted;
}

bool SpinPubCore::EditKeyDown(int key) {
    if (key == KeyEnter || key == KeyUp || key == KeyDown || key == KeyDelete)
        setNoDisplay(false);
    switch (key) {
    case KeyEnter:
        CommitValue();
        return true;
    case KeyUp:
        StepValue(1);
        return true;
    case KeyDown:
        StepValue(-1);
        return true;
    case KeyDelete:
        if (m_prefixPosition == ppLeft)
            return m_caret >= m_prefix.size();
        return m_caret < m_text.size() - m_prefix.size();
    default:
        return true;
    }
}

// ---- layout -----------------------------------------------------------------------------

SpinLayout SpinPubCore::LayoutParts(int boxHeight) {
    SpinLayout l;
    if (AutoSize)
        EditHeight = boxHeight;
    const bool side = BtnPosition == bpLeft || BtnPosition == bpRight;
    if (side) {
        l.edit = QRect(BtnPosition == bpLeft ? BtnSize : 0, 0, EditSize, EditHeight);
        l.buttons = QRect(BtnPosition == bpLeft ? 0 : EditSize, 0, BtnSize, EditHeight);
        l.width = BtnSize + EditSize;
        l.height = EditHeight;
    } else {
        l.edit = QRect(0, BtnPosition == bpTop ? BtnSize : 0, EditSize, EditHeight);
        l.buttons = QRect(0, BtnPosition == bpTop ? 0 : EditHeight, EditSize, BtnSize);
        l.width = EditSize;
        l.height = BtnSize + EditHeight;
    }
    if (m_firstLayout) {
        m_firstLayout = false;
        l.height += 2;
        l.buttons.setHeight(l.buttons.height() + 2);
    }
    return l;
}

void SpinPubCore::PartsCanResize(int newWidth, int& newHeight) {
    if (BtnPosition == bpLeft || BtnPosition == bpRight) {
        if (AutoSize)
            newHeight = EditHeight;
        else
            EditHeight = newHeight;
        EditSize = newWidth - BtnSize;
    } else {
        if (AutoSize)
            newHeight = EditHeight + BtnSize;
        else
            EditHeight = newHeight - BtnSize;
        EditSize = newWidth;
    }
}

} // namespace vantu
