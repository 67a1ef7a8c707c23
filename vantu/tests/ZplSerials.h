#pragma once

// What the program tests read of a ZPL stream before zpl-renderer-js draws it.
#include <QByteArray>
#include <QRegularExpression>
#include <QString>

namespace vantu::testing {

// The labels a ZPL printer prints of a stream whose fields the printer counts itself: the
// formats that hold "^SN" fields or a quantity, once per copy, their serial fields written out
// with the value of that copy; the rest of the stream once, before them. The renderer draws no
// "^SN" field, the printer does.
inline QByteArray serialsWrittenOut(const QByteArray& Zpl, int Quantity) {
    static const QRegularExpression format(QStringLiteral("\\^XA.*?\\^XZ"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // "^SN" start value (the count in its last digits), step, leading zeros.
    static const QRegularExpression serial(
        QStringLiteral("\\^SN([^,^]*?)(\\d+),([+-]?\\d+)(,[YN])?"));
    static const QRegularExpression quantity(QStringLiteral("\\^PQ\\d+"));
    const QString text = QString::fromLatin1(Zpl);
    QString once, counted;
    qsizetype at = 0;
    for (auto it = format.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        once += text.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        const QString f = m.captured();
        (f.contains(QStringLiteral("^SN")) || f.contains(quantity) ? counted : once) += f;
    }
    once += text.mid(at);
    QString labels;
    for (int copy = 0; copy < Quantity; ++copy) {
        QString label = counted;
        label.replace(quantity, QStringLiteral("^PQ1"));
        for (auto m = serial.match(label); m.hasMatch(); m = serial.match(label)) {
            const QString digits = m.captured(2);
            const qlonglong value = digits.toLongLong() + copy * m.captured(3).toLongLong();
            label.replace(m.capturedStart(), m.capturedLength(),
                          QStringLiteral("^FD") + m.captured(1) +
                              QStringLiteral("%1").arg(value, int(digits.size()), 10, QChar(u'0')));
        }
        labels += label;
    }
    return (once + labels).toLatin1();
}

} // namespace vantu::testing
