// Field definitions in settings files: the exact layout of "Public.dat", every kind with both
// decorations written and read back, the readers' defaults, and a failed write that leaves the
// file as it was.
#include "DataTestSupport.h"
#include "FieldSamples.h"

#include "common/ProgramState.h"
#include "common/zAppIniFile_Ge.h"
#include "data/DFieldCalculated.h"
#include "data/DFieldDate.h"
#include "data/DFieldInputStandard.h"
#include "data/DFieldInputValueList.h"
#include "data/DFieldRecord.h"
#include "data/DFolioField.h"
#include "data/DIniFileAccess.h"
#include "data/DInterpretationField.h"
#include "data/DStorageIni.h"
#include "platform/error/EVantuError.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Files.h"
#include "platform/testing/IniPeer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"
#include "platform/testing/ScriptNames.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFileInfo>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

class DStorageIniTest : public TDataTest {
protected:
    QString publicFile() const { return m_home.filePath("Data/Public.dat"); }
    QByteArray fileBytes() const { return vantu::testing::fileBytes(publicFile()); }
    void writeFile(const QString& Text) { vantu::testing::writeFile(publicFile(), toCp1252(Text)); }
    void read(TListField& Fields) { TStorageIni().ReadPublicList(Fields, publicFile()); }

    TOwnedFields m_fields;
};

} // namespace

// The quantity field of a pallet label: a numeric entry counted automatically.
TEST_F(DStorageIniTest, PublicDatOfTheQuantityField) {
    auto qty = std::make_unique<TFieldInputStandard>();
    qty->Name = "Qty";
    qty->Prompt = "Quantity";
    qty->Description = {"Boxes", "per pallet"};
    qty->DefaultValue = "1";
    qty->Suffix = " pcs";
    qty->EmptyAuthorized = true;
    qty->CaractType = tfistdNumeric;
    qty->LimitValidation = tlValueLimit;
    qty->MaxCaract = 4;
    qty->MinValue = "1";
    qty->MaxValue = "9999";
    qty->KeepLastValue = true;
    qty->IsMaxValue = qty->IsMinValue = true;
    qty->SpaceDeletion = toLeft;
    qty->Value = "not stored";
    auto counter = std::make_unique<TFolioField>();
    counter->Decorate(std::move(qty));
    counter->FolioMode = mfAutomatic;
    counter->CurrentValue = "0007";
    counter->Folio->NbDigit = 4;
    counter->Folio->BaseType = btNumeric;
    counter->Folio->Base = "0123456789";
    counter->Folio->NbrZero = 3;
    m_fields.Add(counter.release());

    TStorageIni().WritePublicList(m_fields, publicFile());
    EXPECT_EQ(fileBytes(), QByteArray("[Qty_F]\r\n"
                                      "DecoFolio=1\r\n"
                                      "DecoInter=0\r\n"
                                      "Name=Qty\r\n"
                                      "Type=1\r\n"
                                      "Prompt=Quantity\r\n"
                                      "DescLinesCount=2\r\n"
                                      "Description0=Boxes\r\n"
                                      "Description1=per pallet\r\n"
                                      "DefaultValue=1\r\n"
                                      "Prefix=\r\n"
                                      "Suffix= pcs\r\n"
                                      "NulAuthorized=0\r\n"
                                      "EmptyAuthorized=1\r\n"
                                      "CharType=Numeric\r\n"
                                      "LimitType=ValueLimit\r\n"
                                      "NbrMinChar=0\r\n"
                                      "NbrMaxChar=4\r\n"
                                      "MinValue=1\r\n"
                                      "MaxValue=9999\r\n"
                                      "KeepLastValue=1\r\n"
                                      "IsMaxValue=1\r\n"
                                      "IsMinValue=1\r\n"
                                      "IsMaxCaract=0\r\n"
                                      "IsMinCaract=0\r\n"
                                      "SpaceDeletion=Left\r\n"
                                      "\r\n"
                                      "[Qty_Folio]\r\n"
                                      "FolioDirection=Increment\r\n"
                                      "FolioMode=Automatic\r\n"
                                      "NbOfDigits=4\r\n"
                                      "ResetAt=\r\n"
                                      "ResetAfter=\r\n"
                                      "CurrentValue=0007\r\n"
                                      "LenghtDtCMaxi=0\r\n"
                                      "BaseType=btNumeric\r\n"
                                      "Base=0123456789\r\n"
                                      "StepBool=0\r\n"
                                      "Step=1\r\n"
                                      "LimitType=flNo\r\n"
                                      "UpValue=\r\n"
                                      "DownValue=\r\n"
                                      "CopyCount=1\r\n"
                                      "NbrZero=3\r\n"
                                      "\r\n"));

    // Python's own settings-file reader finds the same sections and values.
    REQUIRE_PEER(QFileInfo("/usr/bin/python3").isExecutable(), "python3");
    const auto run = vantu::testing::runProgram(
        "/usr/bin/python3",
        {"-c",
         "import configparser, sys\n"
         "p = configparser.ConfigParser(interpolation=None, delimiters=('=',))\n"
         "p.optionxform = str\n"
         "p.read(sys.argv[1], encoding='cp1252')\n"
         "for s in p.sections():\n"
         "    print(s, ','.join(k + ':' + v for k, v in p[s].items()))\n",
         publicFile()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Qty_F DecoFolio:1,DecoInter:0,Name:Qty,Type:1,"));
    EXPECT_TRUE(lines[0].endsWith(",Suffix:pcs,NulAuthorized:0,EmptyAuthorized:1,"
                                  "CharType:Numeric,LimitType:ValueLimit,NbrMinChar:0,NbrMaxChar:4,"
                                  "MinValue:1,MaxValue:9999,KeepLastValue:1,IsMaxValue:1,"
                                  "IsMinValue:1,IsMaxCaract:0,IsMinCaract:0,SpaceDeletion:Left"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Qty_Folio FolioDirection:Increment,FolioMode:Automatic,"));

    // Read back: a counter around the entry, public, with its progress.
    TOwnedFields read;
    this->read(read);
    ASSERT_EQ(read.Count(), 1);
    auto* readCounter = dynamic_cast<TFolioField*>(read[0]);
    ASSERT_NE(readCounter, nullptr);
    EXPECT_EQ(readCounter->CurrentValue, "0007");
    EXPECT_EQ(readCounter->Range, rPublic);
    EXPECT_TRUE(readCounter->GetBaseField()->Value.isEmpty());
}

TEST_F(DStorageIniTest, EveryKindWithBothDecorationsRoundTrips) {
    addSampleFields(m_fields, true);
    addSampleFields(m_fields, false);
    // Names must differ: the plain fields get their own.
    for (int32_t i = 7; i < m_fields.Count(); ++i)
        m_fields[i]->Name += "Plain";
    TStorageIni().WritePublicList(m_fields, publicFile());
    TOwnedFields read;
    this->read(read);
    ASSERT_EQ(read.Count(), m_fields.Count());
    EXPECT_EQ(describe(read, TStoredIn::Settings).join('\n').toStdString(),
              describe(m_fields, TStoredIn::Settings).join('\n').toStdString());
    // Interpretation around counter around the base field.
    EXPECT_NE(dynamic_cast<TInterpretationField*>(read[0]), nullptr);
    EXPECT_NE(dynamic_cast<TFolioField*>(static_cast<TDecorate_Gen*>(read[0])->GetDecorateField()),
              nullptr);
    EXPECT_TRUE(errorLogEntries().isEmpty());
}

TEST_F(DStorageIniTest, WhatASettingsFileCannotKeep) {
    auto all = std::make_unique<TFieldInputStandard>();
    all->Name = "All";
    all->CaractType = tfistdAll;
    all->SpaceDeletion = toTop;
    all->LimitValidation = tlValueLimit;
    m_fields.Add(all.release());
    auto record = std::make_unique<TFieldRecord>();
    record->Name = "Rec";
    record->Ctxt = {"FieldName=Price", "Unknown=1", "SourceName=Sales", "QueryName="};
    m_fields.Add(record.release());
    auto empty = std::make_unique<TFieldInputValueList>();
    empty->Name = "Empty";
    m_fields.Add(empty.release());
    TStorageIni().WritePublicList(m_fields, publicFile());
    const QByteArray file = fileBytes();
    EXPECT_TRUE(file.contains("CharType=\r\n"));
    EXPECT_TRUE(file.contains("SourceName==Sales\r\nFieldName==Price\r\n\r\n"));
    EXPECT_FALSE(file.contains("Unknown"));
    EXPECT_FALSE(file.contains("QueryName"));
    EXPECT_TRUE(file.contains("[Empty_F]"));
    EXPECT_TRUE(file.contains("SizeList=-1\r\n"));

    TOwnedFields read;
    this->read(read);
    ASSERT_EQ(read.Count(), 3);
    auto& readAll = dynamic_cast<TFieldInputStandard&>(*read[0]);
    EXPECT_EQ(readAll.CaractType, tfistdAlphanumeric);
    EXPECT_EQ(readAll.SpaceDeletion, toNone);
    EXPECT_EQ(readAll.LimitValidation, tlValueLimit);
    EXPECT_EQ(dynamic_cast<TFieldRecord&>(*read[1]).Ctxt,
              (QStringList{"SourceName=Sales", "FieldName=Price"}));
    EXPECT_TRUE(dynamic_cast<TFieldInputValueList&>(*read[2]).List.isEmpty());
}

// A record's context names what a database holds, which may hold a line break (a workbook's
// heading on two lines) or end in a blank ("Qty "): both read back whole, the file keeping the
// line break in its coded form, which Python's configparser reads as it stands. Plain names keep
// their lines as before ("SourceName==Sales"). The line break used to come back as a blank, and
// the variable then named no column of the table.
TEST_F(DStorageIniTest, ARecordsContextReadsBackWithBlanksAndLineBreaks) {
    auto record = std::make_unique<TFieldRecord>();
    record->Name = "Delivered";
    record->Ctxt = {"SourceName=Sales", "LTableName=Deliveries$", "FieldName=Data\ndostawy"};
    m_fields.Add(record.release());
    auto qty = std::make_unique<TFieldRecord>();
    qty->Name = "Quantity";
    qty->Ctxt = {"SourceName=Sales", "FieldName=Qty ", "FilterName=Saint\r\nDenis"};
    m_fields.Add(qty.release());
    ASSERT_TRUE(TStorageIni().WritePublicList(m_fields, publicFile()));

    TOwnedFields read;
    this->read(read);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(
        dynamic_cast<TFieldRecord&>(*read[0]).Ctxt,
        (QStringList{"SourceName=Sales", "LTableName=Deliveries$", "FieldName=Data\ndostawy"}));
    EXPECT_EQ(dynamic_cast<TFieldRecord&>(*read[1]).Ctxt,
              (QStringList{"SourceName=Sales", "FieldName=Qty ", "FilterName=Saint\r\nDenis"}));

    REQUIRE_PEER(QFileInfo("/usr/bin/python3").isExecutable(), "python3");
    const QStringList stored = vantu::testing::configparserLines(publicFile());
    for (const QString& line :
         {"Delivered_F|SourceName==Sales", "Delivered_F|LTableName==Deliveries$",
          "Delivered_F|FieldName=%%=Data%0Adostawy", "Quantity_F|FilterName=%%=Saint%0D%0ADenis"})
        EXPECT_TRUE(stored.contains(line)) << line.toStdString() << "\n"
                                           << stored.join('\n').toStdString();
}

// Two variables whose names the file takes for one section ("été" and "ÉTÉ", in any script) are
// never written into it, where the second's keys would go over the first's: the list is refused
// whole, logged, and the file keeps what it held. They used to be written into one, which read
// back as one variable with a mix of both. A file that defines both (made by hand) reads as its
// first, and that list is written back.
TEST_F(DStorageIniTest, TwoVariablesOfOneSectionAreRefusedWhole) {
    const auto input = [](const QString& Name, const QString& Prompt) {
        auto field = new TFieldInputStandard;
        field->Name = Name;
        field->Prompt = Prompt;
        field->Range = rPublic;
        return field;
    };
    for (const auto& pair : vantu::testing::NamesThatDifferInCaseOnly()) {
        SCOPED_TRACE(pair.Script);
        TOwnedFields alone;
        alone.Add(input(pair.First, "first"));
        ASSERT_TRUE(TStorageIni().WritePublicList(alone, publicFile()));
        const QByteArray before = fileBytes();

        TOwnedFields both;
        both.Add(input(pair.First, "first"));
        both.Add(input(pair.Second, "second"));
        EXPECT_FALSE(TStorageIni().WritePublicList(both, publicFile()));
        EXPECT_EQ(fileBytes(), before);
        TOwnedFields read;
        this->read(read);
        ASSERT_EQ(read.Count(), 1);
        EXPECT_EQ(read[0]->Name, pair.First);
        EXPECT_EQ(read[0]->Prompt, "first");
        const auto log = errorLogEntries();
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.last()["MethodName"], "WritePublicList");
        EXPECT_EQ(log.last()["Message"], "The variables \"" + pair.First + "\" and \"" +
                                             pair.Second + "\" would be one in \"" + publicFile() +
                                             "\": nothing is written");

        const QString twice = "[A_F]\r\nType=1\r\nName=" + pair.First +
                              "\r\nPrompt=first\r\n\r\n[B_F]\r\nType=1\r\nName=" + pair.Second +
                              "\r\nPrompt=second\r\n";
        vantu::testing::writeFile(publicFile(), "\xEF\xBB\xBF" + twice.toUtf8());
        TOwnedFields made;
        this->read(made);
        ASSERT_EQ(made.Count(), 1);
        EXPECT_EQ(made[0]->Prompt, "first");
        EXPECT_TRUE(TStorageIni().WritePublicList(made, publicFile()));
    }
}

TEST_F(DStorageIniTest, ReadersDefaults) {
    writeFile("[Bare_F]\r\nType=2\r\nName=Bare\r\n\r\n"
              "[Lines_F]\r\nType=6\r\nName=Lines\r\nDescription0=only one\r\nIncrement=1\r\n"
              "IncType=Week\r\n\r\n"
              "[None_F]\r\nName=None\r\nDecoFolio=1\r\n\r\n"
              "[None_Folio]\r\nNbOfDigits=3\r\n\r\n"
              "[Zero_F]\r\nType=0\r\nName=Zero\r\n\r\n"
              "[Weight_f]\r\nType=1\r\nName=Weight\r\n\r\n"
              "[Counted_F]\r\nType=1\r\nName=Counted\r\nDecoFolio=1\r\nDecoInter=2\r\n\r\n"
              "[Counted_Folio]\r\nBaseType=btKlingon\r\nLimitType=flReset\r\nFolioMode=Odd\r\n"
              "\r\n");
    TOwnedFields read;
    this->read(read);
    ASSERT_EQ(read.Count(), 3);
    // A value list without "SizeList" reads one empty value; without "DescLinesCount" one
    // description line; the authorisations default to true.
    auto& bare = dynamic_cast<TFieldInputValueList&>(*read[0]);
    EXPECT_EQ(bare.List, QStringList{""});
    EXPECT_EQ(bare.Description, QStringList{""});
    EXPECT_TRUE(bare.NulAuthorized && bare.EmptyAuthorized);
    auto& lines = dynamic_cast<TFieldDate&>(*read[1]);
    EXPECT_EQ(lines.Description, QStringList{"only one"});
    EXPECT_TRUE(lines.IncrementSys);
    EXPECT_EQ(lines.IncrementType, TIncrementSystem::Unknown);
    // Only 1 means a decoration; unknown names keep what a new counter has.
    auto* counted = dynamic_cast<TFolioField*>(read[2]);
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->Name, "Counted");
    EXPECT_EQ(counted->Folio->BaseType, btAlphaOrNum);
    EXPECT_EQ(counted->Folio->LimitType, flReset);
    EXPECT_EQ(counted->FolioMode, mfManual);
    EXPECT_EQ(counted->Folio->Sens, dUnknown);
    EXPECT_EQ(counted->Folio->Step, "1");
    EXPECT_EQ(counted->Folio->CopyCount, 0);
}

// Counts the file gives are held to the keys their section has: a "SizeList" of 2147483647
// never ended and a huge "DescLinesCount" filled the memory. Such a field is logged as damaged,
// keeps what was read before the count, and the rest of the file is read.
TEST_F(DStorageIniTest, CountsBeyondTheSectionsKeysMarkADamagedFieldAndTheRestIsRead) {
    writeFile("[Huge_F]\r\nType=2\r\nName=Huge\r\nSizeList=2147483647\r\n0=a\r\n\r\n"
              "[Desc_F]\r\nType=1\r\nName=Desc\r\nPrompt=Asked\r\n"
              "DescLinesCount=2000000000\r\nDescription0=x\r\nPrefix=p\r\n\r\n"
              "[Formula_F]\r\nType=7\r\nName=Formula\r\nSizeList=9\r\n0=1\r\n\r\n"
              "[Good_F]\r\nType=7\r\nName=Good\r\nDescLinesCount=2\r\nDescription0=one\r\n"
              "Description1=two\r\nSizeList=1\r\n0=A\r\n1=B\r\n\r\n");
    TOwnedFields read;
    this->read(read);
    ASSERT_EQ(read.Count(), 4);
    EXPECT_EQ(read[0]->Name, "Huge");
    EXPECT_TRUE(dynamic_cast<TFieldInputValueList&>(*read[0]).List.isEmpty());
    // The common section stops at the damaged count.
    EXPECT_EQ(read[1]->Prompt, "Asked");
    EXPECT_TRUE(read[1]->Description.isEmpty());
    EXPECT_TRUE(read[1]->Prefix.isEmpty());
    EXPECT_TRUE(dynamic_cast<TFieldCalculated&>(*read[2]).List.isEmpty());
    EXPECT_EQ(read[3]->Description, (QStringList{"one", "two"}));
    EXPECT_EQ(dynamic_cast<TFieldCalculated&>(*read[3]).List, (QStringList{"A", "B"}));

    QStringList logged;
    for (const auto& entry : errorLogEntries())
        logged << entry.value("Unit") + " " + entry.value("MethodName") + " " +
                      entry.value("Info") + ": " + entry.value("Message");
    EXPECT_EQ(logged, (QStringList{
                          "DStorageIni ReadValueListField Read Error: \"SizeList\" of the section "
                          "\"Huge_F\" counts 2147483648 lines where the section holds 4 keys",
                          "DStorageIni ReadCommonField Read Error: \"DescLinesCount\" of the "
                          "section \"Desc_F\" counts 2000000000 lines where the section holds 6 "
                          "keys",
                          "DStorageIni ReadCalculatedFiled Read Error: \"SizeList\" of the "
                          "section \"Formula_F\" counts 10 lines where the section holds 4 keys",
                      }));
}

TEST_F(DStorageIniTest, AnEmptyListEmptiesTheFileAndMissingFoldersAreMade) {
    writeFile("[Old_F]\r\nType=1\r\nName=Old\r\n\r\n");
    TStorageIni().WritePublicList(m_fields, publicFile());
    EXPECT_EQ(fileBytes(), QByteArray());

    const QString deep = m_home.filePath("a/b/c/Public.dat");
    addSampleFields(m_fields, false);
    TStorageIni().WritePublicList(m_fields, deep);
    EXPECT_TRUE(QFileInfo::exists(deep));
}

namespace {

// An entry that fails while the list is walked.
class TBrokenField : public TFieldInputStandard {
public:
    bool HasDecorator(uint8_t) const override { throw EVantuError("EBroken", "broken entry"); }
};

// An entry whose kind's keys cannot be written: it claims to be a date.
class TMislabelledField : public TFieldInputStandard {
public:
    TCtxtType GetKind() const override { return ctDate; }
};

} // namespace

// A write that fails leaves the file as it was, on disk and in the shared settings object that
// is written back when the library unloads.
TEST_F(DStorageIniTest, AFailedWriteLeavesTheFileAsItWas) {
    addSampleFields(m_fields, true);
    TStorageIni().WritePublicList(m_fields, publicFile());
    const QByteArray before = fileBytes();
    const QStringList stored = describe(m_fields, TStoredIn::Settings);

    for (int broken = 0; broken < 2; ++broken) {
        TOwnedFields changed;
        auto* extra = broken == 0 ? static_cast<TField_Gen*>(new TBrokenField)
                                  : static_cast<TField_Gen*>(new TMislabelledField);
        extra->Name = "Extra";
        changed.Add(extra);
        TStorageIni().WritePublicList(changed, publicFile());
        EXPECT_EQ(fileBytes(), before) << broken;
        TOwnedFields read;
        this->read(read);
        EXPECT_EQ(describe(read, TStoredIn::Settings), stored) << broken;
    }
    const auto log = errorLogEntries();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0]["Unit"], "DStorageIni");
    EXPECT_EQ(log[0]["ClassName"], "TStorageIni");
    EXPECT_EQ(log[0]["MethodName"], "WritePublicList");
    EXPECT_EQ(log[0]["Info"], "Write Error");
    EXPECT_EQ(log[0]["Message"], "broken entry");
    EXPECT_EQ(log[1]["MethodName"], "WriteDateField");
}

TEST_F(DStorageIniTest, TheLibrarysSettingsRoutines) {
    writeFile("[B]\r\nz=1\r\na=2\r\n[A]\r\nk=3\r\n");
    programState().CurrentIniFileName.clear();
    QStringList names{"kept"};
    ReadIniSections(names);
    ClearIniFile(); // no current file: nothing happens
    EXPECT_EQ(names, QStringList{"kept"});

    programState().CurrentIniFileName = publicFile();
    names.clear();
    ReadIniSections(names);
    EXPECT_EQ(names, (QStringList{"B", "A"}));
    names.clear();
    ReadIniSection("b", names);
    EXPECT_EQ(names, (QStringList{"z", "a"}));
    DeleteIniKey("B", "Z");
    names.clear();
    ReadIniSection("B", names);
    EXPECT_EQ(names, QStringList{"a"});
    ClearIniFile();
    names.clear();
    ReadIniSections(names);
    EXPECT_TRUE(names.isEmpty());
    UpdateIniFile();
    EXPECT_EQ(fileBytes(), QByteArray());
}
