/*
 * Builds one binary component record by driving a TWriter call by call. The order of the calls is
 * the structure of the record: signature, class name, object name, properties, then child objects.
 * A property is a name followed by one value, and a list end closes the properties and another the
 * children. The peer tests turn these bytes into text and back, and compare them byte for byte.
 */
#pragma once

#include "platform/filer/Filer.h"

#include <QByteArray>

// A record holding a value of every kind the text form writes the same way in every reader,
// nested objects with a flag byte among them. (Free Pascal's converter knows no index on a
// collection item: the text tests cover that one.)
namespace sample {

inline QByteArray everyKindRecord() {
    using namespace vantu::filer;
    TWriter w;
    w.WriteSignature();
    w.WriteStr("TForm1");
    w.WriteStr("Form1");
    // Property names go out through WriteStr, like class and object names, while text values go
    // through WriteString.
    const auto prop = [&](const char* name) { w.WriteStr(QString::fromLatin1(name)); };
    prop("Small");
    w.WriteInteger(-5);
    prop("Medium");
    w.WriteInteger(1000);
    prop("Large");
    w.WriteInteger(-100000);
    prop("Huge");
    w.WriteInteger(int64_t(1) << 40);
    prop("Ratio");
    w.WriteFloat(22.5);
    prop("Tenth");
    w.WriteFloat(0.1);
    prop("Tiny");
    w.WriteFloat(-3.0517578125e-5);
    prop("Caption");
    w.WriteString(QStringLiteral("it's\r\nfine"));
    prop("Long");
    // 300 characters are more than a one-byte length can count.
    w.WriteString(QString(300, QLatin1Char('x')));
    prop("Wide");
    w.WriteWideString(QString::fromUtf8("Gr\u00fc\u00dfe \u20ac"));
    prop("Empty");
    w.WriteString(QString());
    prop("Align");
    w.WriteIdent(QStringLiteral("alClient"));
    prop("Visible");
    w.WriteBoolean(false);
    prop("Enabled");
    w.WriteBoolean(true);
    prop("PopupMenu");
    w.WriteIdent(QStringLiteral("nil"));
    prop("FocusControl");
    w.WriteIdent(QStringLiteral("Form1.Button1"));
    prop("Data");
    QByteArray bytes;
    // From i = 37 on the product passes 255 and wraps: 37 * 7 = 259 gives byte 3.
    for (int i = 0; i < 40; ++i)
        bytes += char(i * 7);
    w.WriteBinary(bytes);
    prop("Anchors");
    w.WriteSet({QStringLiteral("akLeft"), QStringLiteral("akTop")});
    prop("Font.Style");
    w.WriteSet({});
    prop("Items.Strings");
    w.WriteListBegin();
    w.WriteString(QStringLiteral("one"));
    w.WriteString(QString());
    w.WriteListEnd();
    prop("Mixed");
    w.WriteListBegin();
    w.WriteInteger(1);
    w.WriteString(QStringLiteral("a"));
    w.WriteListBegin();
    w.WriteIdent(QStringLiteral("True"));
    w.WriteListEnd();
    w.WriteListEnd();
    prop("Columns");
    // Each collection item is a list of its own properties; the third list end after
    // Title.Caption's item closes the form's properties, so that children can follow.
    w.WriteValue(tagCollection);
    w.WriteListBegin();
    prop("Width");
    w.WriteInteger(64);
    w.WriteListEnd();
    w.WriteListBegin();
    prop("Title.Caption");
    w.WriteString(QStringLiteral("b"));
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    // children
    w.WriteStr("TButton");
    w.WriteStr("Button1");
    prop("OnClick");
    w.WriteIdent(QStringLiteral("Button1Click"));
    w.WriteListEnd();
    w.WriteListEnd();
    // The flag byte stands before the class name, and the position 2 between the two.
    w.WriteValue(TValueTag(0xF3)); // inherited, with its position
    w.WriteInteger(2);
    w.WriteStr("TFrame1");
    w.WriteStr("Frame");
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    return w.Data();
}

} // namespace sample
