#pragma once

// What the program tests read of a ZPL stream before zpl-renderer-js draws it.
#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace vantu::testing {

// The labels a ZPL printer prints of a stream: each format as many times as its "^PQ" quantity
// asks (once without one), its "^SN" fields written out with the value of each copy. The
// renderer draws a format once and no "^SN" field; the printer does.
inline QByteArray serialsWrittenOut(const QByteArray& Zpl) {
    static const QRegularExpression format(QStringLiteral("\\^XA.*?\\^XZ"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // "^SN" start value (the count in its last digits), step, leading zeros.
    static const QRegularExpression serial(
        QStringLiteral("\\^SN([^,^]*?)(\\d+),([+-]?\\d+)(,[YN])?"));
    static const QRegularExpression quantity(QStringLiteral("\\^PQ(\\d+)"));
    const QString text = QString::fromLatin1(Zpl);
    QString labels;
    qsizetype at = 0;
    for (auto it = format.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        labels += text.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        const QString f = m.captured();
        const QRegularExpressionMatch copies = quantity.match(f);
        const int count = copies.hasMatch() ? std::max(1, copies.captured(1).toInt()) : 1;
        for (int copy = 0; copy < count; ++copy) {
            QString label = f;
            label.replace(quantity, QStringLiteral("^PQ1"));
            for (auto s = serial.match(label); s.hasMatch(); s = serial.match(label)) {
                const QString digits = s.captured(2);
                const qlonglong value = digits.toLongLong() + copy * s.captured(3).toLongLong();
                label.replace(
                    s.capturedStart(), s.capturedLength(),
                    QStringLiteral("^FD") + s.captured(1) +
                        QStringLiteral("%1").arg(value, int(digits.size()), 10, QChar(u'0')));
            }
            labels += label;
        }
    }
    labels += text.mid(at);
    return labels.toLatin1();
}

} // namespace vantu::testing
