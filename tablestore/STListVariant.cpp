/*
 * Turns typed values into text and keeps them as name and text pairs in two parallel arrays, of
 * which the first m_count slots are in use. Put converts before it searches or grows, and Get
 * hands the text back for the definition to interpret. Positions run from 1 outside and are
 * shifted by one at each array access.
 */
#include "tablestore/STListVariant.h"

#include "common/zClasses.h"
#include "common/zUtils.h"
#include "platform/datetime/DateTime.h"
#include "platform/datetime/DateTimeFormat.h"
#include "platform/error/EVantuError.h"
#include "platform/text/DelphiFormat.h"
#include "tablestore/STHelpers.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>

namespace vantu::tablestore {

QString variantText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return BoolToText(value.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(value.toDouble());
    // Dates and times go through TDateTime so that they take the regional format. An encoding
    // error leaves this function as an exception, which Put catches.
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return DateToStr(EncodeDate(date.year(), date.month(), date.day()));
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        return TimeToStr(EncodeTime(time.hour(), time.minute(), time.second(), time.msec()));
    }
    case QMetaType::QDateTime:
        return DateTimeToStr(fromQDateTime(value.toDateTime()));
    default:
        return value.toString();
    }
}

// A negative capacity counts as 0; the first new name then makes Put grow the list to 10.
TListVariant::TListVariant(std::int32_t capacity)
    : m_capacity(std::max(capacity, 0)), m_names(static_cast<std::size_t>(m_capacity)),
      m_values(static_cast<std::size_t>(m_capacity)) {}

const QString& TListVariant::Names(std::int32_t position) const {
    if (position < 1 || position > m_count)
        raiseListIndexError(position);
    return m_names[static_cast<std::size_t>(position - 1)];
}

const QString& TListVariant::Values(std::int32_t position) const {
    if (position < 1 || position > m_count)
        raiseListIndexError(position);
    return m_values[static_cast<std::size_t>(position - 1)];
}

void TListVariant::Put(const QString& name, const QVariant& value) {
    try {
        // Converted before the list is touched, so a value that fails leaves an existing entry
        // with its old text and adds no new one.
        const QString text = variantText(value);
        if (const std::int32_t position = IndexOfName(name); position > 0) {
            m_values[static_cast<std::size_t>(position - 1)] = text;
            return;
        }
        if (m_count == m_capacity)
            Grow(10);
        m_names[static_cast<std::size_t>(m_count)] = name;
        m_values[static_cast<std::size_t>(m_count)] = text;
        ++m_count;
    } catch (const EVantuError&) {
        // A value without a text form (a date outside the calendar) is left out.
    }
}

void TListVariant::PutList(const QString& name, const QStringList& strings) {
    Put(name, JoinNames(strings));
}

// Value keeps what the caller put there when the name is absent, so callers set their default
// before the call.
void TListVariant::Get(const QString& name, QString& value) const {
    if (const std::int32_t position = IndexOfName(name); position > 0) {
        value = m_values[static_cast<std::size_t>(position - 1)];
        return;
    }
    // Files written before queries were kept have no query list; that is no damage.
    if (name == QLatin1String("QueryList"))
        return;
    try {
        BeepMessageDlg(Format(TranslateText(QStringLiteral(
                                  "Section dosen't exists or is empty in Tablestore model : [%s]")),
                              name),
                       mtWarning);
    } catch (const EVantuError&) {
        // A translation that no longer formats: the reading goes on without the warning.
    }
}

// A linear search through the used slots. The result is one more than the array index, which
// leaves 0 free to mean absent.
std::int32_t TListVariant::IndexOfName(const QString& name) const {
    for (std::int32_t i = 0; i < m_count; ++i)
        if (SameText(m_names[static_cast<std::size_t>(i)], name))
            return i + 1;
    return 0;
}

// Adds empty slots at the end; they stay out of reach of Names and Values until Put raises the
// count. A delta of 0 or less changes nothing, so the list cannot shrink here.
void TListVariant::Grow(std::int32_t delta) {
    if (delta <= 0)
        return;
    m_capacity += delta;
    m_names.resize(static_cast<std::size_t>(m_capacity));
    m_values.resize(static_cast<std::size_t>(m_capacity));
}

} // namespace vantu::tablestore
