#pragma once

#include "common/zConvert.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

namespace vantu {

enum TValueType { vtInt = 0, vtFloat = 1 };
enum TSpinMode { smMetric = 0, smNone = 1 };
enum TIncrementMode { imFixed = 0, imConverted = 1, imUnited = 2 };
enum TPrecisionMode { pmFixed = 0, pmUnited = 1 };
enum TPrefixPosition { ppLeft = 0, ppRight = 1 };
enum TBtnPosition { bpLeft = 0, bpRight = 1, bpTop = 2, bpBottom = 3 };
// A free tag for the dialog that uses the control; seAA .. seAZ.
enum TSpinEnum {
    seAA,
    seAB,
    seAC,
    seAD,
    seAE,
    seAF,
    seAG,
    seAH,
    seAI,
    seAJ,
    seAK,
    seAL,
    seAM,
    seAN,
    seAO,
    seAP,
    seAQ,
    seAR,
    seAS,
    seAT,
    seAU,
    seAV,
    seAW,
    seAX,
    seAY,
    seAZ
};

// Per-unit settings; read and written directly, without side effects.
template <typename T> struct TSpinPerUnit {
    T MM, CM, INCH, DOT;
    T& at(TSpinUnit u) { return u == suMM ? MM : u == suCM ? CM : u == suInch ? INCH : DOT; }
    const T& at(TSpinUnit u) const {
        return u == suMM ? MM : u == suCM ? CM : u == suInch ? INCH : DOT;
    }
};
struct TSteps : TSpinPerUnit<double> {
    TSteps() : TSpinPerUnit<double>{1, 0.1, 0.001, 1} {}
};
struct TPrecision : TSpinPerUnit<int> {
    TPrecision() : TSpinPerUnit<int>{1, 2, 3, 0} {}
};
struct TPrefix : TSpinPerUnit<QString> {
    TPrefix()
        : TSpinPerUnit<QString>{QStringLiteral(" mm"), QStringLiteral(" cm"), QStringLiteral(" in"),
                                QStringLiteral(" dt")} {}
};

// Nearest integer, an exact half to the even neighbour; saturates at the 32-bit range.
int32_t spinRound(double x);
int32_t spinTrunc(double x);

class SpinPubCore;
using TSpinChangeEvent =
    std::function<void(SpinPubCore& aSpinPub, double& aFloatValue, int32_t& aIntValue)>;
using TSpinEvent = std::function<void(SpinPubCore& aSpinPub)>;

// Geometry of the edit box and button pair inside the control.
struct SpinLayout {
    QRect edit;
    QRect buttons;
    int width = 0;
    int height = 0;
};

// The value, units, bounds, text and events of the unit-aware spin edit, without widgets.
// The edit box is modelled by its text and caret; the widget mirrors them.
class SpinPubCore {
public:
    SpinPubCore();

    // Environment.
    void setScreenPpi(double ppi) { m_ppi = ppi; }
    double screenPpi() const { return m_ppi; }
    void setDecimalSeparator(QChar sep) { m_sep = sep; }
    QChar decimalSeparator() const { return m_sep; }
    // Told whenever the core changed the box text or caret.
    std::function<void()> onBoxChanged;

    // Loading a stored form: setters store without clamping, converting or redisplaying.
    void beginLoading() { m_loading = true; }
    bool loading() const { return m_loading; }
    void Loaded();

    // Published properties.
    bool NoDisplay() const { return m_noDisplay; }
    void setNoDisplay(bool v);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool v) { m_enabled = v; }
    int32_t IntValue() const { return spinRound(m_value); }
    void setIntValue(int32_t v);
    double FloatValue() const { return m_value; }
    void setFloatValue(double v);
    TValueType ValueType() const { return m_valueType; }
    void setValueType(TValueType v);
    double Increment() const { return m_increment; }
    void setIncrement(double v);
    QString Prefix() const { return m_prefix; }
    void setPrefix(const QString& v);
    QString prefixWithoutSpaces() const { return m_prefixTrim; }
    TPrefixPosition PrefixPosition() const { return m_prefixPosition; }
    void setPrefixPosition(TPrefixPosition v);
    TSpinEnum Enum() const { return m_enum; }
    void setEnum(TSpinEnum v) { m_enum = v; }
    SpinPubCore* Associate() const { return m_associate; }
    void setAssociate(SpinPubCore* v) {
        if (v != this)
            m_associate = v;
    }
    double MinValue() const { return m_min; }
    void setMinValue(double v);
    double MaxValue() const { return m_max; }
    void setMaxValue(double v);
    TSpinUnit UnitLimit() const { return m_unitLimit; }
    void setUnitLimit(TSpinUnit v);
    TSpinUnit UnitEdit() const { return m_unitEdit; }
    void setUnitEdit(TSpinUnit v);
    TSpinUnit UnitValue() const { return m_unitValue; }
    void setUnitValue(TSpinUnit v);
    QString EditValue() const { return m_text; }
    TSteps Steps;
    TPrefix Prefixs;
    TPrecision Precisions;
    int Precision() const { return m_precision; }
    void setPrecision(int v);
    TIncrementMode IncrementMode() const { return m_incrementMode; }
    void setIncrementMode(TIncrementMode v) { m_incrementMode = v; }
    TPrecisionMode PrecisionMode() const { return m_precisionMode; }
    void setPrecisionMode(TPrecisionMode v);
    TSpinMode SpinMode() const { return m_spinMode; }
    void setSpinMode(TSpinMode v);

    // Layout properties.
    bool AutoSize = true;
    TBtnPosition BtnPosition = bpRight;
    int BtnSize = 15;
    int EditHeight = 21;
    int EditSize = 70;
    // Places box and buttons; `boxHeight` is the box's own height (used with AutoSize).
    SpinLayout LayoutParts(int boxHeight);
    void PartsCanResize(int newWidth, int& newHeight);

    // Events.
    TSpinChangeEvent OnEdChange, OnChange, OnChangeAsso, OnChangeAll;
    TSpinEvent OnMouseMove;

    // The edit box.
    QString text() const { return m_text; }
    int caret() const { return m_caret; }
    int maxLength() const { return m_maxLength; }
    bool changeHandlerAttached() const { return m_attached; }
    // The user changed the box (typing, pasting, deleting): text and caret as they now are.
    void userEdited(const QString& text, int caret);
    void setCaret(int caret) { m_caret = caret; }

    // Handlers of the box.
    bool IsKeyAccepted(QChar ch); // key press; false: drop the character and beep
    bool EditKeyDown(int key);    // false: the key is cancelled
    void EditChange();
    void CommitValue();
    void StepValue(int direction);
    void ReceiveAssociateValue(TSpinMode sourceMode, TSpinUnit sourceUnitValue, double v);

    // Helpers named after what they do; public so that callers can check them.
    void ClampValue(double& v, TSpinUnit unit) const;
    void DisplayValue(double x);
    double ParseText(const QString& text);
    double currentStep() const;

    // Keys EditKeyDown understands.
    enum Key { KeyEnter = 1, KeyUp, KeyDown, KeyDelete, KeyOther };

private:
    // Outside loading: brings the value within the bounds and shows it.
    void ShowClampedValue();
    void setBoxText(const QString& t);
    QString formatNumber(double x, int decimals) const;
    bool readNumber(const QString& t, double& out) const;
    QString StripPrefix();
    void ApplyPrefix(const QString& bare);
    double fireTwo(double v, int32_t i, bool truncated);

    double m_ppi = 96;
    QChar m_sep = QLatin1Char('.');

    double m_value = 0;
    bool m_noDisplay = false;
    bool m_enabled = true;
    bool m_loading = false;
    TValueType m_valueType = vtInt;
    double m_increment = 1;
    QString m_prefix;
    QString m_prefixTrim;
    TPrefixPosition m_prefixPosition = ppRight;
    TSpinEnum m_enum = seAA;
    SpinPubCore* m_associate = nullptr;
    double m_min = 0, m_max = 0;
    TSpinUnit m_unitLimit = suMM, m_unitEdit = suMM, m_unitValue = suMM;
    int m_precision = 2;
    TIncrementMode m_incrementMode = imUnited;
    TPrecisionMode m_precisionMode = pmUnited;
    TSpinMode m_spinMode = smNone;

    QString m_text = QStringLiteral("0");
    int m_caret = 0;
    int m_maxLength = 8;
    QString m_savedText;
    bool m_attached = true;
    bool m_caretSkip = false;
    bool m_trailingSep = false;
    bool m_firstLayout = true;
};

} // namespace vantu
