// Private fields in the "Variable Field" stream of a label document: our writing and reading,
// the stream as libgsf lists and extracts it, and Free Pascal's runtime reading the fields and
// writing them again byte for byte.
#include "DataTestSupport.h"
#include "FieldSamples.h"

#include "common/zFormatData.h"
#include "data/DFieldCalculated.h"
#include "data/DFieldInputValueList.h"
#include "data/DFolioField.h"
#include "data/DStorageStructured.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/text/Cp1252.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gList_Mg.h"

#include <QFileInfo>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

// The dump the Free Pascal reader prints (see vfpeer.pas), made from our objects through the
// filer's description of their published properties.
QString escapeCodes(const QList<uint32_t>& Codes) {
    QString text;
    // Printable ASCII stays as it is. Everything else, and the marks # and | themselves, becomes #
    // and the decimal code, so a tab gives #9. The number has no end mark: ACGT|0123 becomes
    // ACGT#1240123. That is enough because dumps are compared and not parsed back.
    for (uint32_t c : Codes)
        text += c >= 32 && c <= 126 && c != '#' && c != '|' ? QString(QChar(c))
                                                            : "#" + QString::number(c);
    return text;
}
QString escapeBytes(const QString& Text) {
    QList<uint32_t> codes;
    // The cast to uint8_t keeps bytes above 127 positive where char is signed: é must give #233
    // and not a huge wrapped number.
    for (char b : toCp1252(Text))
        codes << uint8_t(b);
    return escapeCodes(codes);
}
// Takes UTF-16 units where escapeBytes takes Windows-1252 bytes, so the euro sign is #8364 here
// and #128 there.
QString escapeWide(const QString& Text) {
    QList<uint32_t> codes;
    for (QChar c : Text)
        codes << c.unicode();
    return escapeCodes(codes);
}
// Each line is escaped before the join, so a | inside a line turns into #124 and a bare | stands
// only between lines.
QString joinLines(const QStringList& Lines) {
    QStringList escaped;
    for (const QString& line : Lines)
        escaped << escapeBytes(line);
    return escaped.join('|');
}

// Writes one line per property as prefix, class, dot, name, equals sign and value, then goes down
// the chain. The prefix records the way: > for a step into the decorated field, + for the step
// into a counter's folio. So "0 >>TFieldInputStandard" is an input field under two decorators at
// index 0.
void dump(const QString& Prefix, filer::TPersistent& Object, QStringList& Lines) {
    const QString c = Prefix + Object.ClassName() + ".";
    for (const filer::TPropInfo* p : Object.ClassInfo().Properties()) {
        QString value;
        switch (p->Kind) {
        case filer::TPropKind::Integer:
            value = QString::number(p->GetOrd(Object));
            break;
        case filer::TPropKind::Enumeration:
            value = p->Names->at(p->GetOrd(Object));
            break;
        case filer::TPropKind::Boolean:
            value = p->GetOrd(Object) ? "True" : "False";
            break;
        case filer::TPropKind::String:
            value = escapeBytes(p->GetString(Object));
            break;
        case filer::TPropKind::WideString:
            value = escapeWide(p->GetString(Object));
            break;
        case filer::TPropKind::Strings:
            value = joinLines(p->GetStrings(Object));
            break;
        default:
            // A kind without a case above still yields a line, so the property is compared and not
            // silently dropped.
            value = "?";
        }
        Lines << c + p->Name + "=" + value;
    }
    // The component's own name is published by the component class itself.
    if (Object.ClassInfo().FindProperty("Name") == nullptr)
        if (auto* component = dynamic_cast<filer::TComponent*>(&Object))
            Lines << c + "Name=" + escapeBytes(component->Name());
    if (auto* list = dynamic_cast<TFieldInputValueList*>(&Object))
        Lines << c + "List=" + joinLines(list->List);
    if (auto* formula = dynamic_cast<TFieldCalculated*>(&Object))
        Lines << c + "List=" + joinLines(formula->List);
    if (auto* decorator = dynamic_cast<TDecorate_Gen*>(&Object);
        decorator && decorator->GetDecorateField())
        dump(Prefix + ">", *decorator->GetDecorateField(), Lines);
    if (auto* counter = dynamic_cast<TFolioField*>(&Object))
        dump(Prefix + "+", *counter->Folio, Lines);
}

QStringList dump(const TListField& Fields) {
    QStringList lines;
    for (int32_t i = 0; i < Fields.Count(); ++i)
        dump(QString::number(i) + " ", *Fields[i], lines);
    return lines;
}

class DStorageStructuredTest : public TDataTest {
protected:
    QString document() const { return m_home.filePath("Box.dct"); }
    void write(const TListField& Fields) {
        TStorageStructured file(document());
        file.WriteFieldList(Fields);
        file.Commit();
    }
    void read(TListField& Fields) {
        TStorageStructured file(document());
        file.ReadFieldList(Fields);
    }
    // The document's streams as libgsf lists them.
    QString gsfList() {
        const auto run =
            vantu::testing::runProgram(vantu::testing::gsfProgram(), {"list", document()});
        // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in void
        // functions; the output is handed back even after a failure.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QString::fromUtf8(run.out);
    }
    QByteArray gsfCat(const QString& Stream) {
        const auto run =
            vantu::testing::runProgram(vantu::testing::gsfProgram(), {"cat", document(), Stream});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out;
    }

    TOwnedFields m_fields;
};

} // namespace

TEST_F(DStorageStructuredTest, EveryKindWithBothDecorationsRoundTrips) {
    addSampleFields(m_fields, true);
    addSampleFields(m_fields, false);
    write(m_fields);
    TOwnedFields read;
    // The local list hides the fixture's method of the same name, hence this->.
    this->read(read);
    ASSERT_EQ(read.Count(), m_fields.Count());
    EXPECT_EQ(describe(read).join('\n').toStdString(), describe(m_fields).join('\n').toStdString());
}

TEST_F(DStorageStructuredTest, FreePascalReadsEveryProperty) {
    addSampleFields(m_fields, true);
    addSampleFields(m_fields, false);
    write(m_fields);

    REQUIRE_PEER(!vantu::testing::gsfProgram().isEmpty(), "gsf");
    EXPECT_TRUE(gsfList().contains("Variable Field")) << gsfList().toStdString();
    const QByteArray stream = gsfCat("Variable Field");
    // An empty list takes two bytes, list begin and list end, so only a longer stream can hold a
    // field.
    ASSERT_GT(stream.size(), 2);

    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_VFPEER)).isExecutable(), "fpc");
    const QString in = m_home.filePath("stream.bin");
    vantu::testing::writeFile(in, stream);
    const auto run = vantu::testing::runProgram(QStringLiteral(VANTU_VFPEER), {in});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // Free Pascal lists the published properties in its own order: compare the sets.
    const QStringList peer = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    const QStringList ours = dump(m_fields);
    // The two loops below only ask whether a line occurs; the count catches a line that one side
    // prints twice.
    EXPECT_EQ(peer.size(), ours.size());
    for (const QString& line : peer)
        EXPECT_TRUE(ours.contains(line)) << "only Free Pascal read: " << line.toStdString();
    for (const QString& line : ours)
        EXPECT_TRUE(peer.contains(line)) << "Free Pascal did not read: " << line.toStdString();
    // Two lines spelt out by hand, since the comparison above would also pass with nothing on
    // either side. The second is the folio of a counter that sits under one decorator.
    EXPECT_TRUE(peer.contains("0 >>TFieldInputStandard.CaractType=tfistdAlphabetic"));
    EXPECT_TRUE(peer.contains("6 >+TFolioComplex.Base=ACGT#1240123"));
}

TEST_F(DStorageStructuredTest, ADocumentWithoutVariablesStaysWithout) {
    {
        // The block ends the life of the storage object, so it is gone before the file's bytes are
        // taken for comparison.
        TStorageStructured file(document());
        file.OpenWrite("Document");
        file.StringValue = "x";
        file.WriteValue("Document", document::vkString);
    }
    const QByteArray before = vantu::testing::fileBytes(document());
    // A filled list lets the test tell "left alone" from "emptied": reading a document that has no
    // field stream must keep all seven fields and must not change a byte of the file.
    addSampleFields(m_fields, false);
    read(m_fields);
    EXPECT_EQ(m_fields.Count(), 7);
    EXPECT_EQ(vantu::testing::fileBytes(document()), before);

    // The calls below depend on their order. The first opening of Document succeeds, the second is
    // refused while that reading lasts, and after OpenWrite it succeeds again.
    TStorageStructured file(document());
    EXPECT_FALSE(file.OpenReadExisting("Variable Field"));
    EXPECT_TRUE(file.OpenReadExisting("Document"));
    EXPECT_FALSE(file.OpenReadExisting("Document")); // already open for reading
    file.OpenWrite("Document");
    EXPECT_TRUE(file.OpenReadExisting("Document")); // the writing use is closed first
}

TEST_F(DStorageStructuredTest, AnEmptyListIsAnEmptyStream) {
    // Fields are written first, so the empty list has to replace a filled stream and not just
    // create a new one.
    addSampleFields(m_fields, false);
    write(m_fields);
    TOwnedFields none;
    write(none);
    TOwnedFields read;
    this->read(read);
    EXPECT_EQ(read.Count(), 0);
    REQUIRE_PEER(!vantu::testing::gsfProgram().isEmpty(), "gsf");
    // The length 2 is given because the text holds a zero byte, at which QByteArray would
    // otherwise stop.
    EXPECT_EQ(gsfCat("Variable Field"), QByteArray("\x01\x00", 2)); // list begin, list end
}

// A label document saved by the document model keeps its own streams readable once the private
// fields are written beside them, and gives the fields back.
TEST_F(DStorageStructuredTest, PrivateFieldsBesideALabelDocument) {
    document::RegisterDocumentClasses();
    document::TList_Mg label;
    label.CurrentCalque()->AddGlyphData(document::TLineData::CreateAt(10, 20));
    document::TDocDataProperties properties;
    properties.Build = "09005";
    TFormatData format;
    document::TDocumentNtt(document()).Save(label.GetCalqueList(), properties, "Zebra", format);

    addSampleFields(m_fields, true);
    // Box.dct already exists here, saved by the document model, and write must add to it; loading
    // the label afterwards shows that its content survived.
    write(m_fields);

    document::TList_Mg loaded;
    std::unique_ptr<document::TDocDataProperties> readProperties;
    QString printer;
    TFormatData readFormat;
    ASSERT_TRUE(document::TDocumentNtt(document())
                    .Load(loaded.GetCalqueList(), readProperties, printer, readFormat));
    EXPECT_EQ(printer, "Zebra");
    EXPECT_EQ(readProperties->Build, "09005");
    TOwnedFields read;
    this->read(read);
    EXPECT_EQ(describe(read), describe(m_fields));
}
