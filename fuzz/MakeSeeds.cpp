// Writes the seed corpora, one folder per harness, from small files made the way the tests
// make them: our own writers for compound files, component streams and documents, the import
// tests' old label, and texts of each kind of data.
//
// Usage: vantu_fuzz_seeds <folder>

#include "accesscontrol/ARProfil.h"
#include "accesscontrol/ARStorageStruct.h"
#include "accesscontrol/ARSvrProfils.h"
#include "accesscontrol/ARSvrUsers.h"
#include "accesscontrol/ARUser.h"
#include "accesscontrol/tests/RightsReproducers.h"
#include "audit/UDocReport.h"
#include "audit/UStorageStruct.h"
#include "backup/UAbCompoundFile.h"
#include "batch/BBatchDt.h"
#include "batch/BBatchTable.h"
#include "batch/zBatchFileAccess.h"
#include "chronicle/Historic.h"
#include "common/zFormatData.h"
#include "data/DFieldCalculated.h"
#include "data/DFieldInputStandard.h"
#include "data/DFieldInputValueList.h"
#include "data/DFieldRecord.h"
#include "data/DFolioField.h"
#include "data/DInterpretationField.h"
#include "data/DPAODataFile.h"
#include "data/DRegisterFields.h"
#include "data/DStorageStructured.h"
#include "design/DMContainer.h"
#include "design/FDMain.h"
#include "design/tests/PictureFiles.h"
#include "design/tests/TestControls.h"
#include "drivers/toshiba/ScreenFontFile.h"
#include "drivers/toshiba/TecFonts.h"
#include "fuzz/FuzzSupport.h"
#include "importsetup/TFJobsStorage.h"
#include "importsetup/tests/DeepJobFile.h"
#include "platform/filer/ObjectText.h"
#include "platform/filer/tests/EveryKind.h"
#include "platform/filer/tests/SampleClasses.h"
#include "platform/storage/Storage.h"
#include "vantu/dialogs/gDbfTable.h"
#include "vantu/document/DataLorvan.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gDocDataProperties.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gStripeData.h"
#include "vantu/document/tests/LblBuilder.h"

#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QtEndian>

#include <cstdio>
#include <string>
#include <vector>

// The library's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}

using namespace vantu;
using namespace vantu::document;

namespace {

QString Root;

// Nesting in the seeds that once ran the readers out of stack.
constexpr int DeepLevels = 20000;

void seed(const QString& target, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(Root + '/' + target);
    QFile f(Root + '/' + target + '/' + name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write the seed %s/%s", qPrintable(target), qPrintable(name));
}

QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

void storageSeeds() {
    const QString path = fuzz::scratchPath("seed.cfb");
    {
        auto root = storage::Storage::create(path);
        root->createStream("Small")->write("small stream", 12);
        const QByteArray large(5000, 'L');
        root->createStream("Large")->write(large.constData(), size_t(large.size()));
        auto folder = root->createStorage("Folder");
        folder->createStream("Inner")->write("inner", 5);
        folder->createStorage("Empty");
        root->commit();
    }
    seed("storage", "tree.cfb", fuzz::readFile(path));
}

void filerSeeds() {
    sample::Registration registration;
    sample::TSampleData d;
    d.Count = 100000;
    d.Width = -300;
    d.Angle = 22.5;
    d.Caption = "it's";
    d.WideText = QString::fromUtf8("Gr\u00fc\u00dfe \u20ac");
    d.Visible = false;
    d.Mode = sample::pmBlack;
    d.Style = sample::fsItalic | sample::fsUnderline;
    d.Big = 1LL << 40;
    d.Stamp = 45000.5;
    d.Lines = QStringList{"one", "two"};
    d.Extra = {1, -2, 3};
    d.Blob = QByteArray("\x00\x01\xFF", 3);
    seed("filer", "sample.bin", sample::writeRoot(d));
    sample::TDerivedShape shape;
    shape.Left = 7;
    shape.Radius = 9;
    seed("filer", "derived.bin", sample::writeRoot(shape));
    // Holders nested in holders until the data ends: a reader that followed them without limit
    // ran out of stack.
    const auto bare = [](const QByteArray& Name) { return char(Name.size()) + Name; };
    const QByteArray level = bare("TSampleHolder") + '\0' + bare("Inner") + char(filer::tagList);
    seed("filer", "deep.bin", "TPF0" + level.repeated(DeepLevels));
}

void iniSeeds() {
    const QByteArray text = "; settings\r\n[General]\r\nName = \"Quoted value\"\r\nCount=$1F\r\n"
                            "Ratio=2,5\r\n\r\n[Printers]\r\nZebra=ZPL,203\r\nno key line\r\n"
                            "[general]\r\nName=second\r\n";
    seed("inifile", "profile.ini", bytesOf({0}) + text);
    seed("inifile", "verbatim.ini", bytesOf({1}) + text);
    // Names of other scripts: the file is UTF-8 behind its byte-order mark.
    const QByteArray names = "\xEF\xBB\xBF"
                             "[Sprzeda\u017c_Tbl]\r\nName=Sprzeda\u017c\r\n"
                             "FieldList=\"\u0418\u0432\u0430\u043d,Qty \"\r\n\r\n"
                             "[\u0421\u043a\u043b\u0430\u0434]\r\n\u8ca9\u58f2=\u00e9\r\n";
    seed("inifile", "scripts.ini", bytesOf({2}) + names);
    seed("inifile", "scripts-verbatim.ini", bytesOf({3}) + names);
}

// The import test's old label holds every object kind; imported and saved, it also gives the
// document seeds.
void labelAndDocumentSeeds() {
    const QByteArray lbl = testing::fullLabel("none.bmp");
    seed("lbl", "full.lbl", lbl);
    testing::LblBuilder header;
    testing::standardHeader(header);
    header.beginObjects();
    header.endObjects();
    seed("lbl", "empty.lbl", header.bytes());

    TZCalqueList layers;
    QString format, printer;
    TDoublePoint paper, workSpace;
    if (!LoadLvLabelFile(fuzz::writeScratch("seed.lbl", lbl), "labels.fmt", layers, format, printer,
                         paper, workSpace))
        qFatal("the old label seed does not import");
    layers.GetItem(0)->AddGlyphData(TStripeData::CreateAt(0, 12));
    const QString dct = fuzz::scratchPath("seed.dct");
    TDocDataProperties properties;
    TFormatData formatData;
    formatData.FormatName = format;
    TDocumentNtt(dct).Save(layers, properties, printer, formatData);
    seed("dct", "file.dct", bytesOf({0}) + fuzz::readFile(dct));

    // The same document as its four streams, for the stream readers.
    QByteArray streams = bytesOf({1});
    auto root = storage::Storage::open(dct, storage::Access::ReadOnly);
    const char* const names[] = {"Document", "GraphicObjects", "FormatData", "PrinterName"};
    for (int i = 0; i < 4; ++i) {
        auto s = root->openStream(names[i], storage::Access::ReadOnly);
        QByteArray data(qsizetype(s->size()), '\0');
        s->read(data.data(), size_t(data.size()));
        streams += (i ? bytesOf({0, 'V', 'S', 0}) : QByteArray()) + data;
    }
    seed("dct", "streams.bin", streams);
}

// A rights file with an ordinary user, the built-ins and a profile with a description; and the
// same as its three streams.
void rightsSeeds() {
    using namespace vantu::accesscontrol;
    RegisterRightsClasses();
    TUsersList users;
    TProfilsList profils;
    TSvrProfils::AddFixedProfils(profils);
    TSvrUsers::AddFixedUsers(users);
    auto anna = std::make_unique<TUser>();
    anna->UserName = "Anna";
    anna->DetailName = "Anna Berg";
    anna->SetPassword("Abc1");
    anna->Olds = {QString(), "Former1"};
    anna->Profils = {"Sales", "Default"};
    users.Add(std::move(anna));
    auto sales = std::make_unique<TProfil>(nullptr, "Sales");
    sales->Description = {"Counter", "Second line"};
    profils.Add(std::move(sales));
    const QString path = fuzz::scratchPath("VntAdmin.bin");
    QFile::remove(path);
    {
        TStorageStruct file(path);
        file.WriteUsers(users);
        file.WriteProfils(profils);
        file.OpenWrite("Activate");
        file.IntegerValue = 1;
        file.WriteValue("Activate", vkInteger);
        file.Commit();
    }
    seed("rights", "file.bin", bytesOf({0}) + fuzz::readFile(path));
    QByteArray streams = bytesOf({1});
    auto root = storage::Storage::open(path, storage::Access::ReadOnly);
    const char* const names[] = {"Activate", "Users", "Profils"};
    for (int i = 0; i < 3; ++i) {
        auto s = root->openStream(names[i], storage::Access::ReadOnly);
        QByteArray data(qsizetype(s->size()), '\0');
        s->read(data.data(), size_t(data.size()));
        streams += (i ? bytesOf({0, 'V', 'S', 0}) : QByteArray()) + data;
    }
    seed("rights", "streams.bin", streams);
    // Names of other scripts, kept as wide strings: two profiles of one length that differ in
    // their letters, each given to a user; and a profile whose name differs from another's in
    // letter case only, which the reader leaves out.
    {
        TUsersList named;
        TProfilsList namedProfils;
        TSvrProfils::AddFixedProfils(namedProfils);
        TSvrUsers::AddFixedUsers(named);
        const QString admin = QString::fromUtf8("\u0410\u0434\u043c\u0438\u043d");
        const QString store = QString::fromUtf8("\u0421\u043a\u043b\u0430\u0434");
        for (const QString& profil :
             {admin, store, QString::fromUtf8("\u0421\u041a\u041b\u0410\u0414")}) {
            auto p = std::make_unique<TProfil>(nullptr, profil);
            p->Description = {QString::fromUtf8("\u8ca9\u58f2"), QStringLiteral("Qty ")};
            namedProfils.Add(std::move(p));
        }
        namedProfils.Find(admin)->Actions = TActionRightSet::All();
        for (const auto& [user, profil] :
             {std::pair{QString::fromUtf8("\u0418\u0432\u0430\u043d"), store},
              std::pair{QString::fromUtf8("\u0141\u00f3d\u017a"), admin}}) {
            auto u = std::make_unique<TUser>();
            u->UserName = user;
            u->DetailName = QString::fromUtf8("Sprzeda\u017c");
            u->SetPassword("Abc1");
            u->Profils = {profil};
            named.Add(std::move(u));
        }
        const QString namedPath = fuzz::scratchPath("VntAdminNames.bin");
        QFile::remove(namedPath);
        TStorageStruct file(namedPath);
        file.WriteUsers(named);
        file.WriteProfils(namedProfils);
        file.Commit();
        seed("rights", "names.bin", bytesOf({0}) + fuzz::readFile(namedPath));
    }
    // Reproducer: a profile without a name, which a save wrote back as "Default".
    seed("rights", "nameless-profile.bin", vantu::accesscontrol::testing::NamelessProfilInput());
}

void gs1Seeds() {
    seed("gs1", "bracketed", "(01)09501101530003(17)250101(10)ABC123");
    seed("gs1", "weights", "(3103)001250(3922)1999(8005)000365");
    seed("gs1", "encoded", "^F10109501101530003172501011 0ABC123^F121XYZ");
    seed("gs1", "sscc", "(00)106141412345678908(400)PO-4711(7003)2401011230");
    // Reproducers of round trips that once failed: the separator inside a value, unread text
    // before the first AI, "(" in an encoded value, "^" in a value, a last character unread.
    seed("gs1", "separator-in-value", "(10)00^F1100");
    seed("gs1", "unread-start", "($390(");
    seed("gs1", "bracket-in-encoded-value", "^F190(");
    seed("gs1", "caret-in-value", "(10)a^b(21)x^");
    seed("gs1", "trailing-bracket", "(10)abc(");
}

void barcodeSeeds() {
    // Linearcode: an export, five number arguments (narrow and wide bars and spaces, then a
    // resolution), then the data; the data of each family for a few exports of each.
    const std::vector<std::string> data = {"ABC-123",       "590123412345", "1234567",
                                           "A40156B",       "0123456789",   "(01)12345678901231",
                                           "^B12^C3456^AAB"};
    for (int call = 0; call < 130; ++call) {
        const std::string& d = data[size_t(call) % data.size()];
        seed("linearcode", QString("call%1").arg(call),
             bytesOf({call, 2, 2, 5, 5, 25}) + QByteArray::fromStdString(d));
    }
    seed("pdf417", "text", bytesOf({2, 0, 4, 0, 8, 4, 12}) + "Vantu PDF417 seed, 0123456789");
    seed("pdf417", "truncated", bytesOf({5, 1, 0, 10, 0, 2, 6}) + QByteArray(100, '\xE9'));
    seed("datamatrix", "ecc200", bytesOf({5}) + "Vantu Data Matrix 0123456789");
    seed("datamatrix", "ecc140", bytesOf({4}) + "VANTU 140");
    seed("datamatrix", "ecc000", bytesOf({0}) + "12345");
    seed("code16k", "text", bytesOf({1, 8}) + "Code 16K: 0123456789 abc");
    // ^^ in set C: each choice of the shift into set B, and the latch.
    seed("code16k", "carets-three", bytesOf({1, 8}) + "12^^^^^^^^34");
    seed("code16k", "carets-two-odd", bytesOf({1, 8}) + "12^^^^345");
    seed("code16k", "carets-one-even", bytesOf({1, 8}) + "1234^^5678");
    seed("code16k", "carets-one-odd", bytesOf({1, 8}) + "12^^12345^^");
    seed("code16k", "carets-latch", bytesOf({1, 8}) + "12^^^^Vantu^01");
    // Raw control bytes where a shift from set C into set B would take them in.
    seed("code16k", "raw-controls",
         bytesOf({1, 8}) + "\x01\x02"
                           "12a\x01"
                           "b345\x1F"
                           "ab345");
    seed("maxicode", "mode2",
         bytesOf({2, 38, 38, 3}) + "001" + bytesOf({9}) + "123456789" + bytesOf({3}) + "840" +
             "Vantu MaxiCode");
    seed("maxicode", "mode4", bytesOf({4, 38, 38, 0, 0, 0}) + "Any text for mode 4");

    // Inputs that once hung or broke an encoder: kept so every run passes through them again.
    seed("datamatrix", "lookahead-hang", bytesOf({5}) + QByteArray("\\YY\x19YYYYY[[[[[[[YYYY"));
    seed("datamatrix", "edifact-hang",
         QByteArray::fromHex("0556054e20203e20203e3e3e3e3e3e3e06060620203020061606060606"));
    seed("datamatrix", "edifact-end", bytesOf({5}) + ".A.B.C.D.E.F.");
    seed("maxicode", "dpi900", QByteArray::fromBase64("BG55IGRlIDQ="));
}

void tecFontSeeds() {
    // A whole screen-font file of each family (first byte even), then a proportional font
    // resource of three characters with A, B and C spaces (first byte odd).
    seed("tecfont", "b30.fon",
         bytesOf({0}) + toshiba::BuildScreenFontFile(toshiba::fontsB30(), 192));
    seed("tecfont", "b372.fon",
         bytesOf({0}) + toshiba::BuildScreenFontFile(toshiba::fontsB372(), 300));
    QByteArray font(148 + 18 * 3, '\0');
    const auto put = [&](qsizetype At, uint32_t Value, int Bytes) {
        for (int i = 0; i < Bytes; ++i)
            font[At + i] = char((Value >> (8 * i)) & 0xFF);
    };
    put(0, 0x0300, 2);
    put(88, 10, 2);
    font[90] = 1; // variable pitch
    font[95] = 'A';
    font[96] = 'C';
    put(118, 4, 4);
    for (int i = 0; i < 3; ++i) {
        put(148 + 18 * i, uint32_t(5 + 2 * i), 2);
        put(148 + 18 * i + 2, uint32_t(148 + 18 * 3), 4);
        put(148 + 18 * i + 6, uint32_t(i + 1), 4);
        put(148 + 18 * i + 14, uint32_t(10 * (i + 1)), 4);
    }
    seed("tecfont", "proportional.fnt", bytesOf({1}) + font);
    // Reproducer: spaces so wide that the text's width passed the int range.
    for (int i = 0; i < 3; ++i) {
        put(148 + 18 * i + 6, 0x7FFFFFFF, 4);
        put(148 + 18 * i + 14, 0x7FFFFFFF, 4);
    }
    seed("tecfont", "wide-spaces.fnt", bytesOf({1}) + font);
    // Reproducer: glyph bitmaps of 65535 rows and 8192 columns, which filled the memory.
    put(88, 0xFFFF, 2);
    for (int i = 0; i < 3; ++i)
        put(148 + 18 * i, 0xFFFF, 2);
    seed("tecfont", "huge-glyphs.fnt", bytesOf({1}) + font);
}

void dbfSeeds() {
    // The tables the wizards ship.
    for (const char* table : {"AI.dbf", "Iso.dbf"}) {
        const QByteArray bytes =
            fuzz::readFile(dialogs::ShippedTablePath(QStringLiteral("System\\DB\\") + table));
        if (bytes.isEmpty())
            qFatal("cannot read the shipped table %s", table);
        seed("dbf", table, bytes);
    }
    // Reproducer: a number field reading "inf", which no int can take.
    QByteArray table(32, '\0');
    table[0] = 0x03;
    table[4] = 1;           // one record
    table[8] = 32 + 32 + 1; // the header with one field
    table[10] = 1 + 5;      // the deletion flag and the field
    QByteArray field("DLG");
    field.resize(11, '\0');
    field += 'N';
    field.resize(32, '\0');
    field[16] = 5;
    seed("dbf", "inf-number.dbf", table + field + "\x0D" + "   inf");
    // A dBase III table with a memo, the memo file after the harness's mark (0: ".dbt").
    QByteArray memoTable(32, '\0');
    memoTable[0] = char(0x83);
    memoTable[4] = 1;
    memoTable[8] = 32 + 32 + 1;
    memoTable[10] = 1 + 10;
    QByteArray memoField("NOTE");
    memoField.resize(11, '\0');
    memoField += 'M';
    memoField.resize(32, '\0');
    memoField[16] = 10;
    QByteArray memo(512, '\0');
    memo += "a memo\x1A\x1A";
    seed("dbf", "memo.dbf",
         memoTable + memoField + "\x0D" + "          1" + QByteArray("\0MEMO", 5) + '\0' + memo);
}

// Text tables: the schemas the "Text File Descriptor" dialog writes, with records of their kind.
void textTableSeeds() {
    seed("texttable", "varying.txt",
         "[T]\r\nFiletype=VARYING\r\nCHARSET=ANSIINTL\r\nDELIMITER=\"\r\nSEPARATOR=,\r\n"
         "Field1=CODE,CHAR,10,0,0\r\nField2=QTY,LONGINT,4,0,10\r\nField3=WHEN,DATE,10,0,14\r\n"
         "Field4=OK,BOOL,1,0,24\r\nField5=PRICE,FLOAT,8,2,25\r\nField6=AT,TIME,8,0,33\r\n"
         "Field7=STAMP,TIMESTAMP,20,0,41\r\nField8=N,NUMBER,4,0,61\n---\n"
         "\"A-1\",12,2/29/2024,T,1.5,10:30:00,2/29/2024 10:30:00,7\r\n"
         "\"B \"\"2\"\"\",,12/31/1999,F,,,,\r\n\x1A");
    seed("texttable", "fixed.txt",
         "[T]\nFiletype=FIXED\nCHARSET=ASCII\nField1=NAME,CHAR,10,0,0\n"
         "Field2=QTY,NUMBER,4,0,10\n---\nM\x81ller    0042\nSmith     -007\n");
    // Reproducer: a good field, then a bad one, whose refusal kept the first column.
    seed("texttable", "bad-second-field.txt",
         "[T]\nFiletype=VARYING\nField1=CODE,CHAR,10,0,0\nField2=QTY,WHAT,4,0,10\n---\na,1\n");
}

// Connection strings as the connection dialog composes them and users type them.
void connectionStringSeeds() {
    const char* strings[] = {
        "Provider=Microsoft.Jet.OLEDB.4.0;Extended Properties=Excel 8.0;Data Source=/d/b.xls",
        ("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/a.mdb;User ID=me;Password={x;y}}z};"
         "Persist Security Info=True"),
        "DSN=Shop;UID=u;PWD='it''s'", " Provider = QSQLITE ; Data Source=\"/a b;c.db\" ;;flag",
        "Driver={SQLite3};Database=/x.db"};
    int n = 0;
    for (const char* text : strings)
        seed("connstring", QString("string%1.txt").arg(++n), text);
}

// Record selections as the data-entry form and the automation object write them.
void recordSelectionSeeds() {
    const char* selections[] = {"7;3-5;4", "5-3", "2;", ";2", "1-2000000000;7", "3--2;10;x"};
    int n = 0;
    for (const char* selection : selections)
        seed("recordselection", QString("selection%1.txt").arg(++n), selection);
}

// Paradox tables written by pxlib, an outside writer: a keyed table of every kind the reader
// turns into dates, times and numbers, with a memo long enough to go into its ".mb" file, and a
// table of no record.
void paradoxSeeds() {
    PX_boot();
    const auto write = [](const char* Name, bool Rows) {
        const QString db = fuzz::scratchPath(QString::fromLatin1(Name) + ".db");
        const QString mb = fuzz::scratchPath(QString::fromLatin1(Name) + ".mb");
        QFile::remove(db);
        QFile::remove(mb);
        pxdoc_t* doc = PX_new();
        constexpr int count = 8;
        const char* names[count] = {"CODE", "QTY", "WHEN", "AT", "STAMP", "OK", "PRICE", "NOTE"};
        const char types[count] = {pxfAlpha,     pxfLong,    pxfDate,   pxfTime,
                                   pxfTimestamp, pxfLogical, pxfNumber, pxfMemoBLOb};
        const int lengths[count] = {10, 4, 4, 4, 8, 1, 8, 11};
        auto* fields = static_cast<pxfield_t*>(doc->malloc(doc, count * sizeof(pxfield_t), "f"));
        int size = 0;
        for (int i = 0; i < count; ++i) {
            fields[i].px_fname = PX_strdup(doc, names[i]);
            fields[i].px_ftype = types[i];
            fields[i].px_flen = lengths[i];
            fields[i].px_fdc = 0;
            size += lengths[i];
        }
        const QByteArray path = QFile::encodeName(db);
        if (PX_create_file(doc, fields, count, path.constData(), pxfFileTypIndexDB) < 0)
            qFatal("pxlib cannot write %s", path.constData());
        PX_set_value(doc, "numprimkeys", 1);
        PX_set_value(doc, "codepage", 1252);
        const QByteArray memo = QFile::encodeName(mb);
        PX_set_blob_file(doc, memo.constData());
        const long day = static_cast<long>(PX_GregorianToSdn(2024, 3, 12) - 1721425);
        QByteArray record(size, '\0');
        char* at = record.data();
        for (int r = 0; Rows && r < 2; ++r) {
            record.fill('\0');
            PX_put_data_alpha(doc, at, 10, const_cast<char*>(r == 0 ? "A-1" : "B-2"));
            PX_put_data_long(doc, at + 10, 4, 12 - r);
            PX_put_data_long(doc, at + 14, 4, static_cast<int>(day + r));
            PX_put_data_long(doc, at + 18, 4, (10 * 3600 + 30 * 60) * 1000);
            PX_put_data_double(doc, at + 22, 8, double(day) * 86400000.0 + 3600000.0);
            PX_put_data_byte(doc, at + 30, 1, static_cast<char>(r == 0));
            PX_put_data_double(doc, at + 31, 8, 1.5 * (r + 1));
            QByteArray note(r == 0 ? 150 : 5, 'm');
            PX_put_data_blob(doc, at + 39, 11, note.data(), static_cast<int>(note.size()));
            PX_put_record(doc, at);
        }
        PX_close(doc);
        PX_delete(doc);
        QByteArray input = fuzz::readFile(db);
        if (QFile::exists(mb))
            input += QByteArray("\0MEMO", 5) + fuzz::readFile(mb);
        seed("paradox", QString::fromLatin1(Name) + ".db", input);
        return fuzz::readFile(db);
    };
    const QByteArray stock = write("stock", true);
    write("empty", false);
    // Reproducer: a memo file of nothing but 0xFF, whose opening by the library overran its
    // stack.
    seed("paradox", "ff-memo.db", stock + QByteArray("\0MEMO", 5) + QByteArray(8192, '\xFF'));
    // Reproducer: the first data block names itself as the next, which the library followed for
    // ever.
    QByteArray looping = stock;
    const int dataStart = static_cast<uchar>(stock[2]) | static_cast<uchar>(stock[3]) << 8;
    looping[dataStart] = '\x01';
    looping[dataStart + 1] = '\0';
    seed("paradox", "looping-blocks.db", looping);
    // Reproducer: a table protected by a password, whose blocks the library deciphered into a
    // chain it followed for ever.
    QByteArray locked = stock;
    locked[0x27] = '\xFF';
    seed("paradox", "locked.db", locked);
    // Reproducer: a number field of 16 bytes, the text before it 8 shorter so that the record
    // keeps its size, which the library copied into its buffer of 8.
    QByteArray wide = stock;
    wide[0x78 + 1] = 2;          // CODE, a text of 10
    wide[0x78 + 6 * 2 + 1] = 16; // PRICE, a number
    seed("paradox", "wide-number.db", wide);
}

// A BIFF8 record: its number, its length and its data.
QByteArray biffRecord(quint16 Type, const QByteArray& Data) {
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << Type << quint16(Data.size());
    return out + Data;
}

template <class... T> QByteArray littleEndian(T... Values) {
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    (stream << ... << Values);
    return out;
}

// An Excel 97 workbook of one sheet, written record by record into a compound file: a row of
// titles, then texts, numbers, dates and times in cells whose formats say so.
void excelSeeds() {
    const QStringList strings{"Item", "Price", "When", "At", "Bolt", "Nut"};
    QByteArray sst = littleEndian(quint32(strings.size()), quint32(strings.size()));
    for (const QString& text : strings)
        sst += littleEndian(quint16(text.size()), quint8(0)) + text.toLatin1();
    QByteArray xfs;
    // general, a date (14), a time (20), a date and time (22)
    for (const quint16 format : {0, 14, 20, 22})
        xfs += biffRecord(0x00E0, littleEndian(quint16(0), format, quint16(0x0001), quint16(0x0020),
                                               quint16(0), quint32(0), quint32(0), quint16(0)));
    const QByteArray sheetName("Price List");
    const auto globals = [&](quint32 SheetAt) {
        return biffRecord(0x0809, littleEndian(quint16(0x0600), quint16(0x0005), quint16(0x0DBB),
                                               quint16(0x07CC), quint32(0), quint32(0x06))) +
               biffRecord(0x0042, littleEndian(quint16(1252))) + xfs +
               biffRecord(0x0085,
                          littleEndian(SheetAt, quint16(0), quint8(sheetName.size()), quint8(0)) +
                              sheetName) +
               biffRecord(0x00FC, sst) + biffRecord(0x000A, {});
    };
    const auto text = [](quint16 Row, quint16 Column, quint32 String) {
        return biffRecord(0x00FD, littleEndian(Row, Column, quint16(0), String));
    };
    const auto number = [](quint16 Row, quint16 Column, quint16 Xf, double Value) {
        return biffRecord(0x0203, littleEndian(Row, Column, Xf, Value));
    };
    // Rows: the rows the sheet's dimensions claim; it has four
    const auto book = [&](quint32 Rows) {
        QByteArray sheet =
            biffRecord(0x0809, littleEndian(quint16(0x0600), quint16(0x0010), quint16(0x0DBB),
                                            quint16(0x07CC), quint32(0), quint32(0x06))) +
            biffRecord(0x0200, littleEndian(quint32(0), Rows, quint16(0), quint16(4), quint16(0)));
        for (quint16 c = 0; c < 4; ++c)
            sheet += text(0, c, c);
        for (quint16 r = 1; r < 3; ++r)
            sheet += text(r, 0, 3 + r) + number(r, 1, 0, 0.25 * r) + number(r, 2, 1, 45363 + r) +
                     number(r, 3, 2, 0.4375);
        sheet += number(3, 2, 3, 45363.5) + biffRecord(0x000A, {});
        const QByteArray workbook = globals(quint32(globals(0).size())) + sheet;
        const QString path = fuzz::scratchPath("seed.xls");
        QFile::remove(path);
        {
            auto root = storage::Storage::create(path);
            root->createStream("Workbook")->write(workbook.constData(), size_t(workbook.size()));
            root->commit();
        }
        return fuzz::readFile(path);
    };
    seed("xls", "prices.xls", book(4));
    // Reproducer: a cell below the rows the dimensions claim, which the library opens as no
    // workbook without saying so; the reader refused it without a reason.
    seed("xls", "short-dimensions.xls", book(3));
    // Reproducer: the root entry's name of 0xFF bytes that claims 65535 of them, which overran
    // the library's stack as it read the compound file itself.
    QByteArray longName = book(4);
    const quint32 directory = qFromLittleEndian<quint32>(longName.constData() + 0x30);
    const qsizetype root = (qsizetype(directory) + 1) * 512;
    longName.replace(root, 66, QByteArray(66, '\xFF'));
    seed("xls", "long-name.xls", longName);
    // Reproducer: a workbook on which FreeXL frees memory twice and reads outside its buffers
    // as it opens it; it ended the process that read it.
    const QByteArray freed =
        fuzz::readFile(QStringLiteral(VANTU_EXCEL_FIXTURES "/excel-freexl-crash.xls"));
    if (freed.isEmpty())
        qFatal("cannot read the sample excel-freexl-crash.xls");
    seed("xls", "freexl-crash.xls", freed);
}

// Access files of Jet 3 and Jet 4: the database layer's test samples.
void accessSeeds() {
    for (const char* file : {"V1997-test.mdb", "V2000-numeric.mdb"}) {
        const QByteArray bytes =
            fuzz::readFile(QStringLiteral(VANTU_ACCESS_FIXTURES "/") + QString::fromLatin1(file));
        if (bytes.isEmpty())
            qFatal("cannot read the sample %s", file);
        seed("mdb", QString::fromLatin1(file), bytes);
    }
}

// Model folders as the database layer writes them: the root file, then each further file after a
// NUL, its name on the first line.
void modelFolderSeeds() {
    auto folder = [](std::initializer_list<std::pair<const char*, const char*>> Files) {
        QByteArray input;
        bool first = true;
        for (const auto& [name, text] : Files) {
            if (!first)
                input += QByteArray(1, '\0') + name + "\n";
            first = false;
            input += QByteArray(text).replace("\n", "\r\n");
        }
        return input;
    };
    const char* root = "[Model_Mdl]\nName=Model\nType=Mdl\nDescriptionCount=1\n1=TheModel\n"
                       "SrcList=Stock\n";
    const char* source =
        "[Stock_Src]\nName=Stock\nType=Src\nDescriptionCount=1\n1=Warehouse\n"
        "DateCreation=2024-03-05T14:30:00\nJoinList=\nDBList=Main,Archive\nExpanded=Y\n"
        "Selected=N\n\n[Main_DB]\nName=Main\nType=DB\nDescriptionCount=0\nUserName=sa\n"
        "Password=vntpw1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=\nDBtype=dbtADO\n"
        "LoginPrompt=False\nConnectionString=Provider=x;Password={vntpw1:AAAA};User ID=sa\n"
        "ServerName=\nParams=\nIsAlias=False\nSourceName=Stock\nQueryList=Totals\n"
        "TblList=Items,Orders\n\n[Items_Tbl]\nName=Items\nPhysTblName=ITEMS.DB\nType=Tbl\n"
        "DescriptionCount=0\nLDBName=Main\nSourceName=Stock\nTblType=ttParadox\n"
        "FieldList=Code,Qty\nIndexList=Primary\nFilterList=F\nExpanded=N\nSelected=Y\n\n"
        "[Main_Orders_Tbl]\nName=Orders\nPhysTblName=\nType=Tbl\nDescriptionCount=0\n"
        "LDBName=Main\nSourceName=Stock\nTblType=ttDBase\nFieldList=Ref\nIndexList=\n"
        "FilterList=\nExpanded=N\nSelected=N\n\n[Totals_Qry]\nName=Totals\nType=Qry\n"
        "DescriptionCount=0\nSQLCount=3\n1=SELECT Code, SUM(Qty)\n2=FROM Items\n"
        "3=GROUP BY Code\nLDBName=Main\nSourceName=Stock\nExpanded=N\nSelected=N\n"
        "Defaut=True\nQFieldList=Code\n\n[Archive_DB]\nName=Archive\nType=DB\n"
        "DescriptionCount=0\nUserName=<>\nPassword=plain\nDBtype=dbtDBase\n"
        "LoginPrompt=True\nConnectionString=C:\\Data\\Archive\nServerName=\nParams=\n"
        "IsAlias=False\nSourceName=Stock\nTblList=Orders\n\n[Archive_Orders_Tbl]\n"
        "Name=Orders\nPhysTblName=\nType=Tbl\nDescriptionCount=0\nLDBName=Archive\n"
        "SourceName=Stock\nTblType=ttDBase\nFieldList=<>\nIndexList=<>\nFilterList=<>\n"
        "Expanded=N\nSelected=N\n";
    const char* fields =
        "[Code_Fld]\nName=Code\nType=Fld\nFieldName=Code\nDescriptionCount=0\n"
        "FldType=ftStringField\nTaille=10\nIndex=False\n\n[Qty_Fld]\nName=Qty\nType=Fld\n"
        "FieldName=Qty\nDescriptionCount=0\nFldType=ftIntegerField\nTaille=4\nIndex=True\n";
    const char* indexes = "[Primary_Idx]\nName=Primary\nType=Idx\nFieldNames=A,B\n"
                          "FieldOptions=ixPrimary,ixUnique\n";
    const char* filters =
        "[F_Flt]\nName=F\nType=Flt\nDescriptionCount=0\nCrtList=F_1,F_2\nDefaut=True\n\n"
        "[F_1_Crt]\nName=F_1\nType=Crt\nDescriptionCount=0\nOperator=AND\nFieldName=Code\n"
        "Condition=>=\nSort=UP\nValue=A100\n\n[F_2_Crt]\nName=F_2\nType=Crt\n"
        "DescriptionCount=0\nOperator=OR\nFieldName=Qty\nCondition=NULL\nSort=NO\nValue=\n";
    const char* qfields = "[Code_QFld]\nName=Code\nType=QFld\nFieldName=Code\n"
                          "DescriptionCount=0\nFldType=ftStringField\nTaille=10\n";
    const char* orders = "[Ref_Fld]\nName=Ref\nType=Fld\nFieldName=Ref\nDescriptionCount=0\n"
                         "FldType=ftStringField\nTaille=8\nIndex=False\n";
    seed("modelfolder", "stock",
         folder({{"Tablestore.ini", root},
                 {"Stock_Src.Ini", source},
                 {"Items_Flds.Ini", fields},
                 {"Items_Idx.Ini", indexes},
                 {"Items_Flt.Ini", filters},
                 {"Totals_Flds.Ini", qfields},
                 {"Stock_Main_Orders_Flds.Ini", orders}}));
    seed("modelfolder", "empty", folder({{"Tablestore.ini", root}}));
    // A password item in braces that holds no sealed password: saved and read, it comes back
    // without its braces, one password still.
    const std::string braced = QByteArray(source)
                                   .replace("Password={vntpw1:AAAA}", "Password={vntpw2:AAAA}")
                                   .toStdString();
    seed("modelfolder", "braced-password",
         folder({{"Tablestore.ini", root}, {"Stock_Src.Ini", braced.c_str()}}));
    // Text after the closing brace of a password, which the parser drops: a save must not join
    // it to the password.
    const std::string trailing =
        QByteArray(source).replace("Password={vntpw1:AAAA}", "Password={a}b").toStdString();
    seed("modelfolder", "text-after-brace",
         folder({{"Tablestore.ini", root}, {"Stock_Src.Ini", trailing.c_str()}}));
    // Names of other scripts, in files of UTF-8 behind the byte-order mark: a source, a
    // database in a folder of such a name, a table, a field whose name ends in a blank (last in
    // its list), an index, a filter whose criterion compares with such a value, a query.
    const char* mark = "\xEF\xBB\xBF";
    const std::string scriptsRoot = std::string(mark) +
                                    "[Model_Mdl]\nName=Model\nType=Mdl\nDescriptionCount=0\n"
                                    "SrcList=\u0421\u043a\u043b\u0430\u0434\n";
    const std::string scriptsSource =
        std::string(mark) +
        "[\u0421\u043a\u043b\u0430\u0434_Src]\nName=\u0421\u043a\u043b\u0430\u0434\nType=Src\n"
        "DescriptionCount=1\n1=\u8ca9\u58f2\nDateCreation=2024-03-05T14:30:00\nJoinList=\n"
        "DBList=\u0141\u00f3d\u017a\nExpanded=N\nSelected=N\n\n[\u0141\u00f3d\u017a_DB]\n"
        "Name=\u0141\u00f3d\u017a\nType=DB\nDescriptionCount=0\nUserName=<>\nPassword=\n"
        "DBtype=dbtDBase\nLoginPrompt=False\nConnectionString=/home/\u0142ukasz/etykiety\n"
        "ServerName=\nParams=\nIsAlias=False\nSourceName=\u0421\u043a\u043b\u0430\u0434\n"
        "QueryList=\u8ca9\u58f2\nTblList=Sprzeda\u017c\n\n[Sprzeda\u017c_Tbl]\n"
        "Name=Sprzeda\u017c\nPhysTblName=SPRZEDAZ.DBF\nType=Tbl\nDescriptionCount=0\n"
        "LDBName=\u0141\u00f3d\u017a\nSourceName=\u0421\u043a\u043b\u0430\u0434\n"
        "TblType=ttDBase\nFieldList=\"\u0418\u0432\u0430\u043d,Qty \"\n"
        "IndexList=\u00e9\nFilterList=\u0410\u0434\u043c\u0438\u043d\nExpanded=N\nSelected=N\n\n"
        "[\u8ca9\u58f2_Qry]\nName=\u8ca9\u58f2\nType=Qry\nDescriptionCount=0\nSQLCount=1\n"
        "1=\"SELECT \"\u0418\u0432\u0430\u043d\" FROM \"Sprzeda\u017c\" \"\n"
        "LDBName=\u0141\u00f3d\u017a\nSourceName=\u0421\u043a\u043b\u0430\u0434\nExpanded=N\n"
        "Selected=N\nDefaut=False\nQFieldList=\u0418\u0432\u0430\u043d\n";
    const std::string scriptsFields =
        std::string(mark) +
        "[\u0418\u0432\u0430\u043d_Fld]\nName=\u0418\u0432\u0430\u043d\nType=Fld\n"
        "FieldName=\u0418\u0432\u0430\u043d\nDescriptionCount=0\nFldType=ftStringField\n"
        "Taille=10\nIndex=True\n\n[Qty _Fld]\nName=\"Qty \"\nType=Fld\nFieldName=\"Qty \"\n"
        "DescriptionCount=0\nFldType=ftIntegerField\nTaille=4\nIndex=True\n";
    const std::string scriptsIndexes =
        std::string(mark) + "[\u00e9_Idx]\nName=\u00e9\nType=Idx\n"
                            "FieldNames=\"\u0418\u0432\u0430\u043d,Qty \"\nFieldOptions=ixUnique\n";
    const std::string scriptsFilters =
        std::string(mark) +
        "[\u0410\u0434\u043c\u0438\u043d_Flt]\nName=\u0410\u0434\u043c\u0438\u043d\nType=Flt\n"
        "DescriptionCount=0\nCrtList=\u0410\u0434\u043c\u0438\u043d_1\nDefaut=True\n\n"
        "[\u0410\u0434\u043c\u0438\u043d_1_Crt]\nName=\u0410\u0434\u043c\u0438\u043d_1\n"
        "Type=Crt\nDescriptionCount=0\nOperator=AND\nFieldName=\u0418\u0432\u0430\u043d\n"
        "Condition==\nSort=NO\nValue=\u0141\u00f3d\u017a\n";
    const std::string scriptsQFields =
        std::string(mark) +
        "[\u0418\u0432\u0430\u043d_QFld]\nName=\u0418\u0432\u0430\u043d\nType=QFld\n"
        "FieldName=\u0418\u0432\u0430\u043d\nDescriptionCount=0\nFldType=ftStringField\nTaille="
        "10\n";
    seed("modelfolder", "scripts",
         folder({{"Tablestore.ini", scriptsRoot.c_str()},
                 {"\u0421\u043a\u043b\u0430\u0434_Src.Ini", scriptsSource.c_str()},
                 {"Sprzeda\u017c_Flds.Ini", scriptsFields.c_str()},
                 {"Sprzeda\u017c_Idx.Ini", scriptsIndexes.c_str()},
                 {"Sprzeda\u017c_Flt.Ini", scriptsFilters.c_str()},
                 {"\u8ca9\u58f2_Flds.Ini", scriptsQFields.c_str()}}));
    seed("modelfolder", "escape",
         folder({{"Tablestore.ini", "[Model_Mdl]\nName=Model\nType=Mdl\nSrcList=../up,,<>\n"}}));
}

void storageIniSeeds() {
    // "Public.dat" as the storage writes it: a counted input with its description, a value
    // list, a record binding, a formula and a counted date with an interpretation.
    seed("storageini", "public.dat",
         "[Qty_F]\r\nDecoFolio=1\r\nDecoInter=0\r\nName=Qty\r\nType=1\r\nPrompt=Quantity\r\n"
         "DescLinesCount=2\r\nDescription0=Boxes\r\nDescription1=per pallet\r\n"
         "DefaultValue=1\r\nPrefix=\r\nSuffix= pcs\r\nNulAuthorized=0\r\nEmptyAuthorized=1\r\n"
         "CharType=Numeric\r\nLimitType=ValueLimit\r\nNbrMinChar=0\r\nNbrMaxChar=4\r\n"
         "MinValue=1\r\nMaxValue=9999\r\nKeepLastValue=1\r\nIsMaxValue=1\r\nIsMinValue=1\r\n"
         "IsMaxCaract=0\r\nIsMinCaract=0\r\nSpaceDeletion=Left\r\n\r\n"
         "[Qty_Folio]\r\nFolioDirection=Increment\r\nFolioMode=Automatic\r\nNbOfDigits=4\r\n"
         "ResetAt=\r\nResetAfter=\r\nCurrentValue=0007\r\nLenghtDtCMaxi=0\r\n"
         "BaseType=btNumeric\r\nBase=0123456789\r\nStepBool=0\r\nStep=1\r\nLimitType=flNo\r\n"
         "UpValue=\r\nDownValue=\r\nCopyCount=1\r\nNbrZero=3\r\n\r\n"
         "[Colour_F]\r\nDecoFolio=0\r\nDecoInter=0\r\nName=Colour\r\nType=2\r\n"
         "DescLinesCount=0\r\nSizeList=2\r\n0=Red\r\n1=Green\r\n2=Blue\r\n\r\n"
         "[Price_F]\r\nName=Price\r\nType=4\r\nSourceName==Stock\r\nFieldName==PRICE\r\n\r\n"
         "[Total_F]\r\nName=Total\r\nType=7\r\nSizeList=1\r\n0=Price * Qty\r\n1=+ 1\r\n\r\n"
         "[Day_F]\r\nDecoFolio=1\r\nDecoInter=1\r\nName=Day\r\nType=6\r\nIncrement=1\r\n"
         "IncType=Month\r\nFormat=dd/mm/yyyy\r\nIncValue=2\r\n\r\n"
         "[Day_Folio]\r\nBaseType=btCustom\r\nBase=ABC\r\nStep=2\r\nLimitType=flCustom\r\n"
         "UpValue=CCC\r\n\r\n"
         "[Day_Inter]\r\nDecoInter=1\r\nFileName=1\r\nInterpType=tiFile\r\n\r\n");
    // Reproducers: a list count that never ended, a line count that filled the memory.
    seed("storageini", "endless-list", "[L_F]\r\nType=2\r\nName=L\r\nSizeList=2147483647\r\n");
    seed("storageini", "huge-description",
         "[D_F]\r\nType=1\r\nName=D\r\nDescLinesCount=2000000000\r\n");
    // A step that overflowed, and one that turned round the alphabet a billion times.
    seed("storageini", "huge-step",
         "[S_F]\r\nDecoFolio=1\r\nType=1\r\nName=S\r\n\r\n"
         "[S_Folio]\r\nNbOfDigits=3\r\nCurrentValue=7\r\nBase=0\r\nStepBool=1\r\n"
         "Step=2147483647|2000000000\r\n");
    // A digit count that sized every value the counter formatted.
    seed("storageini", "huge-digits",
         "[S_F]\r\nDecoFolio=1\r\nType=1\r\nName=S\r\n\r\n"
         "[S_Folio]\r\nFolioMode=Automatic\r\nNbOfDigits=2000000000\r\nCurrentValue=7\r\n");
}

// A "Variable Field" stream as our writer makes it, of Fields.
QByteArray variableFieldStream(const data::TListField& Fields) {
    const QString path = fuzz::scratchPath("fields.dct");
    QFile::remove(path);
    {
        data::TStorageStructured file(path);
        file.WriteFieldList(Fields);
        file.Commit();
    }
    std::unique_ptr<storage::Stream> stream =
        storage::Storage::open(path, storage::Access::ReadOnly)
            ->openStream(data::VariableFieldStream, storage::Access::ReadOnly);
    QByteArray bytes(qsizetype(stream->size()), '\0');
    stream->read(bytes.data(), size_t(bytes.size()));
    return bytes;
}

// A numeric counter of Digits digits around Field, counted on from "0007".
data::TFolioField* counterOn(std::unique_ptr<data::TField_Gen> Field, int32_t Digits) {
    auto counter = std::make_unique<data::TFolioField>();
    counter->Decorate(std::move(Field));
    counter->Folio->BaseType = data::btNumeric;
    counter->Folio->Base = QStringLiteral("0123456789");
    counter->Folio->NbDigit = Digits;
    counter->FolioMode = data::mfAutomatic;
    counter->CurrentValue = QStringLiteral("0007");
    return counter.release();
}

template <class F> std::unique_ptr<F> namedField(const QString& Name) {
    auto field = std::make_unique<F>();
    field->Name = Name;
    return field;
}

void fieldStreamSeeds() {
    data::registerFieldClasses();
    // Every kind a document keeps: a counted input, a value list, a record binding, a formula,
    // and a custom counter under an interpretation.
    data::TListField fields;
    fields.Add(counterOn(namedField<data::TFieldInputStandard>("Serial"), 4));
    auto colours = namedField<data::TFieldInputValueList>("Colour");
    colours->List = {"Red", "Green", "Blue"};
    fields.Add(colours.release());
    fields.Add(new data::TFieldRecord(nullptr, nullptr, data::rPrivate, "Price",
                                      {"SourceName=Stock", "FieldName=PRICE"}));
    auto total = namedField<data::TFieldCalculated>("Total");
    total->List = {"Price * 2"};
    fields.Add(total.release());
    data::TFolioField* lot = counterOn(namedField<data::TFieldInputStandard>("Lot"), 3);
    lot->Folio->BaseType = data::btCustom;
    lot->Folio->Base = "AB|01";
    lot->Folio->StepBool = true;
    lot->Folio->Step = "1|X|2";
    lot->Folio->LimitType = data::flReset;
    lot->Folio->ResetAfter = "B11";
    lot->Folio->ResetTo = "A00";
    auto picture = std::make_unique<data::TInterpretationField>();
    picture->Decorate(std::unique_ptr<data::TField_Gen>(lot));
    picture->ValueInterpretation = data::tiFile;
    fields.Add(picture.release());
    seed("fieldstream", "fields", variableFieldStream(fields));
    // Reproducers: a digit count that sized every value the counter formatted, and a step that
    // overflowed.
    fields.Add(counterOn(namedField<data::TFieldInputStandard>("Huge"), 2000000000));
    data::TFolioField* far = counterOn(namedField<data::TFieldInputStandard>("Far"), 3);
    far->Folio->StepBool = true;
    far->Folio->Step = "2147483647";
    fields.Add(far);
    seed("fieldstream", "huge-digits", variableFieldStream(fields));
    fields.FreeObjects();
}

void paoDataSeeds() {
    const QString path = fuzz::scratchPath("seed.~dat");
    QFile::remove(path);
    {
        data::TPAODataFile file(path);
        file.SaveHeader({"Shop", "@QTY"}, {"Morvi", "3"}, {"Serial", "Name"});
        data::TPAODataFile::SaveLabelValues(file, {"0001", QString::fromUtf8("Gr\u00fc\u00dfe")},
                                            1);
        data::TPAODataFile::SaveLabelValues(file, {"0002", QString(300, u'x')}, 2);
        file.Commit();
    }
    seed("paodata", "labels.dat", fuzz::readFile(path));
}

void formulaSeeds() {
    const char* const formulas[] = {
        "2 + 3 * 4 - 6 / 3",
        "IF Flag THEN Concat(Name, ' ', Text(Count)) ELSE 'none'",
        ("var integer n; real r; string s; { n := Count * 2; r := Weight / 3; s := Text(r); "
         "result := Concat(s, '|', Text(n)) }"),
        "// a note\nExtract(Name, 2, 3) /* inline */",
        "Hex(Count, 4)",
        "FloatRound(Weight, 2) + Round(1.5) + Int(-2.7)",
        "Text_Block('a long line of words to break', 8)",
        "Modulo10('123456789') + Ean13('590123412345')",
        "Letter(1234.56)",
        "DateFormat('31/12/2024', 'Short', 0)",
        "UpperCase('\xE9t\xE9')",
    };
    int n = 0;
    for (const char* f : formulas)
        seed("formula", QStringLiteral("formula%1").arg(n++), QByteArray(f));
    // Reproducer: a padding of two billion characters.
    seed("formula", "hex-padding", "Hex(1, 999999999 * 2)");
}

// Date and time format models as "Data.ini" holds them, with the reproducers of the edge cases:
// a literal "]", a literal ending in apostrophes, an unclosed part, a language on its own.
void formatModelSeeds() {
    const char* const models[] = {
        "[ldm][\"/\"][mm][\"/\"][yyyy];English",
        "[dddd][\" \"][dm][\" \"][mmmm][\" \"][yyyy];French",
        "[w][\"-\"][dy][\"-\"][ldy][\"-\"][s][\"-\"][ss][\"-\"][y][\"-\"][yy];Dutch",
        "[hh][\":\"][nn]",
        "[h am/pm][\" \"][hha/p]",
        "[\"']\"][ddd];german",
        "[\"a''']][mmm];Spanish",
        "[yyyy;Italian",
        ";English",
        "[][\"][zzz][c]",
    };
    int n = 0;
    for (const char* m : models)
        seed("formatmodel", QStringLiteral("model%1").arg(n++), QByteArray(m));
}

// Pickings as the operator types them on the data-entry form.
void pickingSeeds() {
    const char* pickings[] = {"3-1;7", "5;1-3;2", "1;2;", "1-2147483647", "1-2-3", "2147483648"};
    int n = 0;
    for (const char* picking : pickings)
        seed("picking", QString("picking%1.txt").arg(++n), picking);
}

} // namespace

// A designed form saved as a form file, a copy of its controls as pasted text, and a record
// of every kind of value as text.
void frpSeeds() {
    fdtest::TRegistration registration;
    fdtest::TForm form;
    form.setObjectName("Form1");
    form.setWindowTitle("Entry");
    form.resize(400, 300);
    auto* panel = new fdtest::TPanel(&form);
    panel->setObjectName("Panel1");
    panel->setGeometry(16, 16, 185, 81);
    auto* button = new fdtest::TButton(panel);
    button->setObjectName("Button1");
    button->setGeometry(8, 8, 75, 25);
    button->SetCaption("it's OK");
    auto* label = new fdtest::TLabel(&form);
    label->setObjectName("Label1");
    label->setGeometry(16, 120, 65, 13);
    label->SetCaption(QString::fromUtf8("Gr\u00fc\u00dfe \u20ac"));
    auto* edit = new fdtest::TEdit(&form);
    edit->setObjectName("Edit1");
    edit->setGeometry(16, 150, 121, 21);
    edit->hide();
    auto* timer = new fdtest::TTimer(&form);
    timer->setObjectName("Timer1");
    timer->Interval = 250;
    timer->setProperty(filer::kDesignInfo, (200u << 16) | 300u);
    design::TFormDesigner designer(&form);
    designer.SaveToFile(fuzz::scratchPath("seed.frp"), true);
    seed("frp", "form.frp", fuzz::readFile(fuzz::scratchPath("seed.frp")));
    designer.SetActive(true);
    designer.AddControl(label);
    designer.AddControl(panel);
    designer.CopyToClipboard();
    seed("frp", "clipboard.txt", QGuiApplication::clipboard()->text().toLatin1());
    designer.SetActive(false);
    seed("frp", "kinds.txt", filer::ObjectBinaryToText(sample::everyKindRecord()));
}

// Forms the designer wrote with the program's classes: one of every palette control with its
// settings changed (a hidden edit, a tab order, fonts, colours, a picture), the three database
// panels, and a copy of some of its controls as pasted text.
void frpFormSeeds() {
    design::TfrmContainer container(nullptr);
    container.Events.IsItemEnabled = [](uint16_t) { return true; };
    container.CreateWindows();
    design::TfrmDesign& form = *container.Design();
    form.SetCaption(QStringLiteral("Order"));
    form.Font()->SetHeight(-13);
    int y = 10;
    QList<QWidget*> controls;
    for (int kind = 1; kind <= 13; ++kind) {
        QWidget* control = form.CreatePaletteControl(kind);
        control->move(10 + (kind % 2) * 250, y);
        control->show();
        controls << control;
        y += kind % 2 ? 0 : 50;
    }
    auto* label = form.findChild<design::TLabel*>(QStringLiteral("Label1"));
    label->SetCaption(QStringLiteral("It's \u20ac"));
    label->Font()->SetStyle(design::TFont::fsBold | design::TFont::fsUnderline);
    label->SetColor(filer::TColorValue{0x00FFFF});
    auto* edit = form.findChild<design::TCustomEditor*>(QStringLiteral("CustomEditor1"));
    edit->SetDynamicField(QStringLiteral("Lot"));
    edit->setVisibleFlag(false);
    edit->SetTabOrder(0);
    edit->SetMaxLength(12);
    auto* button = form.findChild<design::TCustomButton*>(QStringLiteral("CustomButton1"));
    button->SetButtonAction(design::TCustomButton::ba_Program);
    button->SetParameters({QStringLiteral("/bin/true"), QStringLiteral("a\tb")});
    auto* image = form.findChild<design::TImage*>(QStringLiteral("Image1"));
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(fuzz::scratchPath("seed.bmp"), "BMP");
    image->Picture()->LoadFromFile(fuzz::scratchPath("seed.bmp"));
    image->SetStretch(true);
    // A PNG kept as it is, a control aligned, one anchored, a panel's border, picking off.
    auto* photo = static_cast<design::TImage*>(form.CreatePaletteControl(8));
    photo->move(300, 300);
    QImage png(6, 4, QImage::Format_ARGB32);
    png.fill(QColor(0, 128, 255, 100));
    png.save(fuzz::scratchPath("seed.png"), "PNG");
    photo->Picture()->LoadFromFile(fuzz::scratchPath("seed.png"));
    photo->SetAnchors(design::TImage::TAnchors(design::TImage::akRight | design::TImage::akBottom));
    form.findChild<design::TLabelPub*>(QStringLiteral("LabelPub1"))
        ->SetAlign(design::TLabelPub::alBottom);
    form.findChild<design::TParamsPanel*>(QStringLiteral("panParams"))->SetBorderWidth(4);
    form.findChild<design::TExtractModePanel*>(QStringLiteral("panExtractMode"))
        ->SetUsePicking(false);
    form.Engine()->SaveToFile(fuzz::scratchPath("designed.frp"), true);
    seed("frpform", "designed.frp", fuzz::readFile(fuzz::scratchPath("designed.frp")));
    form.Engine()->SetControl(label);
    form.Engine()->AddControl(edit);
    form.Engine()->AddControl(image);
    container.Copy();
    seed("frpform", "clipboard.txt", QGuiApplication::clipboard()->text().toLatin1());
    // A form without its information component, and a bare one.
    seed("frpform", "noinfo.frp",
         "object Form1: TfrmDesign\n  object CustomEditor1: TCustomEditor\n    Left = 40\n"
         "    Visible = False\n  end\nend\n");
    seed("frpform", "bare.frp", "object Form1: TfrmDesign\nend\n");
    // A form named like its information component, which goes by another name.
    seed("frpform", "crosswise.frp",
         "object fiFormularyInfo: TfrmDesign\n  object fiFormuylraInfo: TFormularyInfo\n"
         "    Documents.Strings = (\n      'A.dct')\n    UseFixedQuantity = True\n"
         "    FixedQuantity = 3\n  end\nend\n");
    // Pictures whose headers claim more than a form's pictures may take: one alone, and three
    // each within the bound of one.
    const auto images = [](const QList<QByteArray>& Pictures) {
        QByteArray text = "object Form1: TfrmDesign\n";
        for (const QByteArray& picture : Pictures)
            text += "  object Image1: TImage\n" + designtest::pictureLine(picture) + "  end\n";
        return text + "end\n";
    };
    seed("frpform", "bigpicture.frp",
         images({designtest::graphic("TBitmap", designtest::bitmapHeader(12000, 12000))}));
    const QByteArray large = designtest::graphic("TBitmap", designtest::bitmapHeader(8000, 4000));
    seed("frpform", "manypictures.frp", images({large, large, large}));
    // The same claims in the other formats a form keeps, and the form's own icon.
    seed("frpform", "pictureheaders.frp",
         images({designtest::graphic("TPngImage", designtest::pngHeader(60000, 60000)),
                 designtest::graphic("TJPEGImage", designtest::jpegHeader(65000, 65000)),
                 designtest::graphic("TGIFImage", designtest::gifHeader(65535, 65535))}));
    seed("frpform", "bigicon.frp",
         "object Form1: TfrmDesign\n  Icon = {" +
             designtest::bitmapHeader(12000, 12000).toHex().toUpper() + "}\nend\n");
    // Real pictures of one colour: a few kilobytes each, a hundred megabytes each decoded; three
    // pass a form's bound together.
    const QByteArray uniform = designtest::uniformPng(5000, 5000);
    const QByteArray mono = designtest::graphic("TPngImage", uniform);
    seed("frpform", "uniformpictures.frp", images({mono, mono, mono}));
    // The same pictures inside icons whose directory says 16 x 16.
    const QByteArray icon = designtest::graphic("TIcon", designtest::iconFile(uniform));
    seed("frpform", "iconpictures.frp", images({icon, icon, icon}));
    // A form named like its information component.
    seed("frpform", "infonamed.frp",
         "object fiFormularyInfo: TfrmDesign\n  object fiFormularyInfo: TFormularyInfo\n"
         "    Documents.Strings = (\n      'A.dct')\n    UseFixedQuantity = True\n"
         "    FixedQuantity = 3\n  end\nend\n");
}

// A database batch holding every object, and a bare document batch: as files, and the
// full one as its "DATAS" stream.
void batchSeeds() {
    using namespace vantu::batch;
    RegisterBatchClasses();
    TBatchDt full;
    full.SetName(QStringLiteral("Batch0"));
    full.Comment = QStringList{QStringLiteral("Weekly run")};
    full.LastPrint = 45123.25;
    full.SetBatchType(btyBd, QString());
    full.EnsurePrinterSetup();
    full.PrinterSetup->PrinterName = QStringLiteral("Page");
    auto& database = static_cast<TBatchBDDt&>(*full.TypeObject);
    database.DBName = QStringLiteral("\\\\Stock\\Tables\\Items");
    database.ExtractMode = extFilter;
    database.CreateTable();
    database.SeriesTable->TableName = QStringLiteral("Batch0TS.db");
    database.SeriesTable->Columns =
        QStringList{QStringLiteral("BthFieldNum"), QStringLiteral("Lot")};
    database.NewLink();
    database.Link->BDLinkName = QStringLiteral("Batch0TL.db");
    database.CreateConfig();
    static_cast<TBatchFilConfigDt&>(*database.ExtractSetup).Criters =
        QStringList{QStringLiteral("A")};
    database.CreateCatalogue();
    database.Catalogue->AddSorted(QStringLiteral("Stock"), 4)->Tables =
        QStringList{QStringLiteral("Items")};
    TBatchJobDt& job = *full.Jobs.Items(full.Jobs.AddJob());
    job.Name = QStringLiteral("Weekly");
    job.Printers = QStringList{QStringLiteral("Page")};
    job.Files = QStringList{QStringLiteral("Weekly0")};
    const QString path = fuzz::scratchPath("seed.bth");
    QFile::remove(path);
    WriteBatchFile(path, full);
    seed("bth", "full.bth", bytesOf({0}) + fuzz::readFile(path));
    auto root = storage::Storage::open(path, storage::Access::ReadOnly);
    auto stream = root->openStream(BatchStreamName, storage::Access::ReadOnly);
    QByteArray datas(qsizetype(stream->size()), '\0');
    stream->read(datas.data(), size_t(datas.size()));
    seed("bth", "datas.bin", bytesOf({1}) + datas);

    TBatchDt bare;
    bare.SetName(QStringLiteral("Bare"));
    bare.SetBatchType(btyDoc, QString());
    const QString barePath = fuzz::scratchPath("bare.bth");
    QFile::remove(barePath);
    WriteBatchFile(barePath, bare);
    seed("bth", "bare.bth", bytesOf({0}) + fuzz::readFile(barePath));
}

// The tables WriteBatchTable writes beside a batch: a document batch's series table, a database
// batch's, a link table, and a series table of the older layout with its narrow columns.
void batchTableSeeds() {
    using namespace vantu::batch;
    const auto table = [](const char* Name, QList<TTableField> Fields, QList<QVariantList> Rows) {
        TBatchTable t;
        t.Fields = std::move(Fields);
        t.Rows = std::move(Rows);
        const QString path = fuzz::scratchPath(QString::fromLatin1(Name));
        QFile::remove(path);
        WriteBatchTable(path, t);
        seed("batchtable", QString::fromLatin1(Name), fuzz::readFile(path));
    };
    table("documentTS.db", DocumentSeriesFields({QStringLiteral("Code"), QStringLiteral("Lot")}),
          {{1, QStringLiteral("True"), 2, QStringLiteral("Caf\u00e9 \u20ac"), QVariant()},
           {2, QStringLiteral("False"), 1, QString(255, u'x'), QStringLiteral("L2")}});
    table("databaseTS.db", DatabaseSeriesFields({QStringLiteral("CODE")}),
          {{1, QStringLiteral("True"), QStringLiteral("/labels/A.dct"), 3, QStringLiteral("C1")},
           {2, QVariant(), QVariant(), 1, QVariant()}});
    table("linkTL.db", LinkFields(),
          {{QStringLiteral("Code"), QStringLiteral("CODE"), QStringLiteral("False"),
            QStringLiteral("False")},
           {QStringLiteral("Qty"), QVariant(), QStringLiteral("False"), QStringLiteral("True")}});
    table("oldTS.db",
          {{QStringLiteral("FieldNum"), TTableFieldKind::Integer, 4},
           {QStringLiteral("FieldP"), TTableFieldKind::Alpha, 20},
           {QStringLiteral("FieldQte"), TTableFieldKind::Integer, 4},
           {QStringLiteral("Name"), TTableFieldKind::Alpha, 20}},
          {{1, QStringLiteral("True"), 3, QStringLiteral("Ann")},
           {2, QStringLiteral("False"), 5, QVariant()}});
    // Found by fuzzing: a table marked encrypted, whose blocks the table library decrypted
    // without end, and a text whose first byte ends it, which read as an empty text, not null.
    QByteArray encrypted = fuzz::readFile(fuzz::scratchPath(QStringLiteral("oldTS.db")));
    encrypted.replace(0x25, 4, QByteArray("\x00\xff\xfe\xff", 4));
    seed("batchtable", QStringLiteral("encryptedTS.db"), encrypted);
    QByteArray cut = fuzz::readFile(fuzz::scratchPath(QStringLiteral("oldTS.db")));
    const qsizetype ann = cut.indexOf("Ann");
    if (ann > 0)
        cut[ann] = '\0';
    seed("batchtable", QStringLiteral("cutTS.db"), cut);
}

// A report of two documents, one with an entry in each list: as a file, and as its two
// streams for the component readers.
void adtSeeds() {
    audit::RegisterReportClasses();
    audit::TReport report;
    report.Comment = "seed";
    for (const char* name : {"Label1.dct", "Label2.dct"}) {
        auto doc = std::make_unique<audit::TDocReport>();
        doc->FileName = name;
        doc->Path = "/labels/";
        doc->Size = 12345;
        doc->Modified = "16/12/2026";
        report.AddDocReport(std::move(doc));
    }
    audit::TDocReport& first = *report.DocReports[0];
    first.Image = {"Image (p) not found"};
    first.Variable = {"Variable (Qty) not found", "Qty"};
    first.DataBase = {"Connection to several Databases"};
    first.Format = {"Format (F1) not found"};
    first.Printer = {"Printer () not found"};
    const QString path = fuzz::scratchPath("seed.adt");
    audit::TStorageStruct(path).SaveReport(report);
    seed("adt", "report.adt", bytesOf({0}) + fuzz::readFile(path));
    auto root = storage::Storage::open(path, storage::Access::ReadOnly);
    QByteArray streams = bytesOf({1});
    const char* const names[] = {"Report", "Document"};
    for (int i = 0; i < 2; ++i) {
        auto s = root->openStream(names[i], storage::Access::ReadOnly);
        QByteArray data(qsizetype(s->size()), '\0');
        s->read(data.data(), size_t(data.size()));
        streams += (i ? bytesOf({0, 'V', 'S', 0}) : QByteArray()) + data;
    }
    seed("adt", "streams.bin", streams);
}

void historicSeeds() {
    chronicle::THistoric plain;
    seed("historic", "plain.str", plain.toStream());
    chronicle::THistoric h;
    h.DocumentPath = "/labels/Lot.dct";
    h.Filename = "Historic/Lot.txt";
    h.LabelName = "Lot";
    h.Storage = chronicle::Cumul;
    h.Limit.LimitType = chronicle::ByDatetime;
    h.Limit.LimitSize = 250;
    h.Limit.LimitDate = 7;
    h.Limit.LimitDatetime = 46000.75;
    h.Limit.LimitOption = chronicle::loStopWriteOnLimit;
    h.Printer = "Zebra";
    h.Quantity = 12;
    h.LabelFormat.Name = "A4";
    h.DisplayFormat.DisplayType = chronicle::Fixed;
    h.DisplayFormat.SeparatorType = chronicle::Tabulation;
    h.DisplayFormat.Separator = QString::fromUtf8("\u00a7");
    h.DisplayFormat.Delimited = false;
    h.StoreHeader = true;
    h.Header = QStringList{"DATE", QString::fromUtf8("Gr\u00f6\u00dfe")};
    h.Fields = QStringList{"21/06/2026", "12"};
    h.Lengths = QStringList{"10", "-"};
    h.FirstPrint = true;
    h.StartDate = 46000;
    h.AutoCommit = false;
    seed("historic", "full.str", h.toStream());
    // Another class's stream, and a definition cut short.
    seed("historic", "other.str", QByteArray("TPF0\x07TButton\x02OK\x00\x00", 17));
    const QByteArray full = h.toStream();
    seed("historic", "cut.str", full.left(full.size() / 2));
    // Cleared texts whose defaults are not empty: once left out of the stream, they read back
    // as their defaults.
    chronicle::THistoric cleared;
    cleared.DisplayFormat.Separator.clear();
    cleared.DisplayFormat.Delimitator.clear();
    cleared.DateFormat.clear();
    cleared.TimeFormat.clear();
    seed("historic", "cleared.str", cleared.toStream());
}

// Backup archives from our writer: an empty one of the real block size, and a small-block one
// with folders and files, one of them spanning several blocks.
void backupSeeds() {
    const QString empty = fuzz::scratchPath("empty.bkp");
    { backup::TAbCompoundFile archive(empty, backup::ArchiveBlockSize, backup::ArchiveLabel); }
    seed("backup", "empty.bkp", fuzz::readFile(empty));
    const QString files = fuzz::scratchPath("files.bkp");
    {
        backup::TMrvCompoundFile archive(files, 512, backup::ArchiveLabel);
        archive.AddFolder("Documents");
        archive.SetCurrentPath({"Documents"});
        archive.AddFolder("home");
        archive.SetCurrentPath({"home", "Documents"});
        QByteArray text = QByteArray("label text ").repeated(40);
        QByteArray noise;
        for (int i = 0; i < 1500; ++i)
            noise.append(char((i * 7919) >> 3));
        for (const auto& [name, bytes] :
             {std::pair{"Label.dct", text}, std::pair{"Noise.bmp", noise}}) {
            QByteArray copy = bytes;
            QBuffer source(&copy);
            source.open(QIODevice::ReadOnly);
            archive.AddFile(name, source, int32_t(bytes.size()));
        }
    }
    seed("backup", "files.bkp", fuzz::readFile(files));
    // Folders nested one in the other, with a file at the bottom: the restore tree goes deep.
    const QString deep = fuzz::scratchPath("deep.bkp");
    {
        backup::TMrvCompoundFile archive(deep, 512, backup::ArchiveLabel);
        archive.AddFolder("Documents");
        archive.SetCurrentPath({"Documents"});
        for (int i = 0; i < 64; ++i) {
            archive.AddFolder("d");
            archive.Current = archive.Current->child("d");
        }
        QByteArray text("deep label");
        QBuffer source(&text);
        source.open(QIODevice::ReadOnly);
        archive.AddFile("Deep.dct", source, int32_t(text.size()));
    }
    seed("backup", "deep.bkp", fuzz::readFile(deep));
}

// A job file of two jobs, one of each layout with every element from the data, as a file and as
// its stream; text files for the decoders, each behind the eight bytes that choose the layout.
void importSeeds() {
    using namespace importsetup;
    RegisterJobClasses();
    TTxtFileJobsList jobs;
    for (int i = 0; i < 2; ++i) {
        auto job = std::make_unique<TTextFileJobs>();
        job->Name = QStringLiteral("Job%1").arg(i);
        job->Activate = true;
        job->JobType = TJobType(i);
        job->Description = QStringList{QStringLiteral("seed")};
        job->Document->ElType = false;
        job->Document->UseRefCode = true;
        job->Document->DataFieldInfo = {QStringLiteral("Doc"), true};
        job->Document->RefCodes.AddCode(QStringLiteral("A")).Info = {QStringLiteral("A.dct"), true};
        job->Document->DirectoryInfo = {QStringLiteral("/labels"), true};
        job->Quantity->QtType = false;
        job->Quantity->DataFieldInfo = {QStringLiteral("Qty"), true};
        for (const char* name : {"Doc", "Qty", "Lot"}) {
            TTextFileDataField& field = job->VariableFields->Fields.AddField();
            field.Name = QString::fromLatin1(name);
            field.VarLink = field.Name;
            field.Start = 1 + 5 * int(job->VariableFields->Fields.Count() - 1);
            field.Lenght = 5;
            field.Use = true;
        }
        jobs.push_back(std::move(job));
    }
    // Names of other scripts, kept as wide strings.
    auto named = std::make_unique<TTextFileJobs>();
    named->Name = QString::fromUtf8("\u0421\u043a\u043b\u0430\u0434");
    named->TriggerDirectory = QString::fromUtf8("/home/\u0142ukasz/\u8ca9\u58f2/in");
    named->TriggerFile = QString::fromUtf8("\u0141\u00f3d\u017a*.txt");
    named->RenameFile = true;
    named->NewFileName = QString::fromUtf8("\u0418\u0432\u0430\u043d.bak");
    named->Description = QStringList{QString::fromUtf8("Sprzeda\u017c"), QStringLiteral("Qty ")};
    named->Document->NameInfo = {QString::fromUtf8("/labels/\u0410\u0434\u043c\u0438\u043d.dct"),
                                 true};
    named->Printer->NameInfo = {QString::fromUtf8("Drukarka \u0141\u00f3d\u017a"), true};
    jobs.push_back(std::move(named));
    const QString path = fuzz::scratchPath("seed.vsf");
    QFile::remove(path);
    TTxtFileJobStorage(path).WriteJobs(QString::fromLatin1(JobStreamName), jobs);
    seed("importjobs", "jobs.vsf", bytesOf({0}) + fuzz::readFile(path));
    auto root = storage::Storage::open(path, storage::Access::ReadOnly);
    auto stream = root->openStream(JobStreamName, storage::Access::ReadOnly);
    QByteArray bytes(qsizetype(stream->size()), '\0');
    stream->read(bytes.data(), size_t(bytes.size()));
    seed("importjobs", "stream.bin", bytesOf({1}) + bytes);
    // A job whose texts of defaults that are not empty are stored empty, which our writer leaves
    // out: read back, they hold their defaults.
    {
        TTxtFileJobsList empty;
        empty.push_back(std::make_unique<TTextFileJobs>());
        empty.back()->Name = QStringLiteral("Empty");
        empty.back()->LastWriteTime = QStringLiteral("x");
        QFile::remove(path);
        TTxtFileJobStorage(path).WriteJobs(QString::fromLatin1(JobStreamName), empty);
        auto compound = storage::Storage::open(path, storage::Access::ReadOnly);
        auto written = compound->openStream(JobStreamName, storage::Access::ReadOnly);
        QByteArray texts(qsizetype(written->size()), '\0');
        written->read(texts.data(), size_t(texts.size()));
        const auto text = [](const QByteArray& Name, const QByteArray& Value) {
            return char(Name.size()) + Name + '\x06' + char(Value.size()) + Value;
        };
        for (const auto& [name, value] : std::initializer_list<std::pair<QByteArray, QByteArray>>{
                 {"Separator", ","},
                 {"DataLineEnding", "\\0D+\\0A"},
                 {"TriggerFile", "*.*"},
                 {"LastWriteTime", "x"}}) {
            if (!texts.contains(text(name, value)))
                qFatal("no %s in the job seed", name.constData());
            texts.replace(text(name, value), text(name, {}));
        }
        seed("importjobs", "empty-texts.bin", bytesOf({1}) + texts);
    }
    // A job whose document is a job, whose document is a job...: once a stack overflow.
    seed("importjobs", "deep.bin", bytesOf({1}) + importsetup::testing::deepJobStream(DeepLevels));

    seed("importtext", "fixed.txt",
         bytesOf({0, 0, 0x3f, 3, 1, 5, 5, 0}) + "A    3    L1\r\nB    0    L2\r\n");
    seed("importtext", "separated.txt",
         bytesOf({1, 0, 0x31, 3, 0, 9, 9, 1}) + "A;Office;2\nA;;1\na;b;;c\n");
    seed("importtext", "delimited.txt",
         bytesOf({1, 8, 0x3f, 3, 0, 9, 9, 0}) + "\"A\";\"x\"y\";2\r\n\"a;  \r\n");
    // A document field holding a bare drive letter once gave a record with no document.
    seed("importtext", "drive.txt", bytesOf({1, 0, 3, 9, 0, 0x31, 9, 1}) + "a:;c\n");

    // Phrase imports: Windows-1252 lines, and UTF-16 after its byte-order mark.
    seed("phraseimport", "ansi.txt", "K1;Hello; world\r\n;x\nA ;1\nA;2\vCaf\xE9;\x80\n");
    const QString wide = QStringLiteral("Top;\u00e9t\u00e9\u2028K2;two\r\n");
    seed("phraseimport", "utf16.txt",
         "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2));
    // Keys the lookup folds alike, and a key holding the key path's separator.
    seed("phraseimport", "fold.txt",
         "k;one\nK;two\n\xE9"
         "1;a\r\n\xC9"
         "1;b\n");
    seed("phraseimport", "separator.txt", "A;1\na\\b;2\n");
}

// A kind byte, the name's length in bytes and the name in UTF-8, then the library file.
QByteArray formatLibraryInput(uint8_t Kind, const QByteArray& Name, const QByteArray& Library) {
    return QByteArray(1, char(Kind)) + QByteArray(1, char(Name.size())) + Name + Library;
}

void formatLibrarySeeds() {
    const QByteArray three = "[FORMAT0]\r\nType=1\r\nName=Roll\r\nSup Width=800\r\n\r\n"
                             "[FORMAT1]\r\nType=3\r\nName=Sheet\r\nLab Accross=2\r\n"
                             "Lab Down=4\r\nLast End=17\r\n\r\n"
                             "[FORMAT2]\r\nType=4\r\nName=Badge\r\nLab Width=860\r\n\r\n";
    seed("formatlibrary", "new-name", formatLibraryInput(1, "Shelf", three));
    seed("formatlibrary", "present-name", formatLibraryInput(2, "ROLL", three));
    seed("formatlibrary", "empty-library", formatLibraryInput(0, "Roll", QByteArray()));
    // Names the file cannot keep: they were added again at every print.
    seed("formatlibrary", "line-break", formatLibraryInput(0, "Line\nbreak", three));
    seed("formatlibrary", "cyrillic",
         formatLibraryInput(3, QStringLiteral("Этикетка").toUtf8(), three));
    seed("formatlibrary", "western", formatLibraryInput(1, "\xC3\x89tiquette \xE2\x82\xAC", three));
    // A library edited by hand: the new format went over FORMAT3.
    seed("formatlibrary", "numbering-gap",
         formatLibraryInput(1, "Four",
                            "[FORMAT0]\r\nType=1\r\nName=Zero\r\n\r\n[FORMAT1]\r\nType=1\r\n"
                            "Name=One\r\n\r\n[FORMAT3]\r\nType=2\r\nName=Three\r\n"
                            "Lab Accross=3\r\n\r\n[Notes]\r\nType=9\r\nName=Four\r\n"));
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    Root = QString::fromLocal8Bit(argv[1]);
    fuzz::setUpProcess(true);
    RegisterDocumentClasses();
    storageSeeds();
    filerSeeds();
    iniSeeds();
    labelAndDocumentSeeds();
    gs1Seeds();
    barcodeSeeds();
    tecFontSeeds();
    dbfSeeds();
    textTableSeeds();
    connectionStringSeeds();
    recordSelectionSeeds();
    paradoxSeeds();
    excelSeeds();
    accessSeeds();
    pickingSeeds();
    frpSeeds();
    frpFormSeeds();
    modelFolderSeeds();
    batchSeeds();
    batchTableSeeds();
    adtSeeds();
    rightsSeeds();
    storageIniSeeds();
    paoDataSeeds();
    fieldStreamSeeds();
    formulaSeeds();
    formatModelSeeds();
    historicSeeds();
    backupSeeds();
    importSeeds();
    formatLibrarySeeds();
    return 0;
}
