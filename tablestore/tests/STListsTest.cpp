// The owning string list, the description list, the section reader and writer, the base of the
// definitions and the lists of sources, databases and joins.

#include "TablestoreTestEnv.h"

#include "platform/testing/Command.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "tablestore/STBDLst.h"
#include "tablestore/STErrors.h"
#include "tablestore/STJoinLst.h"
#include "tablestore/STListVariant.h"
#include "tablestore/STNTT.h"
#include "tablestore/STSrcLst.h"
#include "vantu/document/zIniFiles.h"

#include <QDir>
#include <QFile>

using namespace vantu;
using namespace vantu::tablestore;
using vantu::document::TzIniFile;
using vantu::tablestore::testing::TablestoreTest;

namespace {

// Counts the objects alive, to see each freed exactly once.
int g_alive = 0;

// Stands in for any object a list may own. Lists hold it as a TListObject, so the count falls only
// if the object is destroyed through that base.
class TCounted : public TListObject {
public:
    TCounted() { ++g_alive; }
    ~TCounted() override { --g_alive; }
};

// A definition that writes a name and a type word before its description, as every
// definition of the model does.
class TNamedDef : public TModelObject {
public:
    // Both arguments have defaults so that a blank definition can be made first and filled by
    // reading a section. The count goes up here because these objects are also followed from list
    // to context and back.
    explicit TNamedDef(const QString& Name = {}, const QString& Type = QStringLiteral("Src"))
        : Name(Name), Type(Type) {
        ++g_alive;
    }
    ~TNamedDef() override { --g_alive; }
    // Called for the members of a database list by its SetSourceName, which is told the concrete
    // type as a template argument.
    void SetSourceName(const QString& Source) { SourceName = Source; }

    QString Name;
    QString Type;
    QString SourceName;

    // Takes the name from the entries and leaves the description lines to the base. The type word
    // is not read back: it stays what the constructor was given.
    void ReadDescription(TListVariant& List) override {
        List.Get(QStringLiteral("Name"), Name);
        TModelObject::ReadDescription(List);
    }
    // The order of the Put calls is the order of the keys in the file, so the name and type must
    // come before the base adds the description. Name and type also form the section's title:
    // "Orders" and "Src" give "Orders_Src".
    void WriteDescription(TListVariant& List) override {
        List.Put(QStringLiteral("Name"), Name);
        List.Put(QStringLiteral("Type"), Type);
        TModelObject::WriteDescription(List);
    }
};

class ListsTest : public TablestoreTest {
protected:
    // The counter is shared by all tests of the program, so each test of this fixture starts it at
    // zero.
    void SetUp() override { g_alive = 0; }
    // Runs after the locals of the test body are gone, so a count above zero means an object was
    // left and one below zero that an object was destroyed twice.
    void TearDown() override { EXPECT_EQ(g_alive, 0) << "objects left or freed twice"; }
};

TEST_F(ListsTest, StringListPlusFreesEachObjectOnceAndTakeFromMovesThem) {
    {
        TStringListPlus list;
        list.AddObject("a", std::make_unique<TCounted>());
        list.Add("b");
        list.AddObject("c", std::make_unique<TCounted>());
        EXPECT_EQ(g_alive, 2);
        // The search ignores letter case and counts from 0.
        EXPECT_EQ(list.IndexOf("C"), 2);
        list.Delete(0);
        EXPECT_EQ(g_alive, 1);
        // Unlike Delete, Extract removes the entry but hands its object to the caller, so the
        // count stays at 1 until the pointer goes out of scope.
        std::unique_ptr<TListObject> kept = list.Extract(1);
        EXPECT_EQ(g_alive, 1);
        EXPECT_EQ(list.Texts(), QStringList{"b"});
    }
    EXPECT_EQ(g_alive, 0);

    auto source = std::make_unique<TStringListPlus>();
    source->AddObject("x", std::make_unique<TCounted>());
    source->AddObject("y", std::make_unique<TCounted>());
    TStringListPlus target;
    target.AddObject("old", std::make_unique<TCounted>());
    // Three objects are alive before this call. The target drops its own, then takes over the
    // source's two together with copies of their strings.
    target.TakeFrom(*source);
    EXPECT_EQ(g_alive, 2) << "the target's former object is freed";
    EXPECT_EQ(target.Texts(), (QStringList{"x", "y"}));
    EXPECT_EQ(source->Texts(), (QStringList{"x", "y"})) << "the source keeps its strings";
    EXPECT_EQ(source->Objects(0), nullptr);
    source.reset();
    EXPECT_EQ(g_alive, 2) << "destroying the source frees none of the moved objects";
    EXPECT_NE(target.Objects(1), nullptr);

    QStringList names;
    AppendStrings(names, target);
    // Appending a list to itself must stop at the strings it held at the start, here two, and not
    // follow the ones being added.
    AppendStrings(target, target);
    EXPECT_EQ(names, (QStringList{"x", "y"}));
    EXPECT_EQ(target.Texts(), (QStringList{"x", "y", "x", "y"}));
}

// Entries count from 1 and names are matched in any letter case, so a second Put under "NAME"
// changes the value of "Name" instead of adding an entry. The constructor's argument is the
// starting capacity.
TEST_F(ListsTest, ListVariantReplacesInPlaceAndGrowsByTen) {
    TListVariant list(1);
    list.Put("Name", "Orders");
    list.Put("Type", "Src");
    list.Put("NAME", "Stock");
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Names(1), "Name") << "the entry keeps its place and its name";
    EXPECT_EQ(list.Values(1), "Stock");

    // Capacity after each Put, from the second entry on: 11 until 11 entries, and so on.
    TListVariant grown(1);
    QList<int> capacities;
    // The room grows when a new entry no longer fits: entry 2 raises it from 1 to 11, entry 12 to
    // 21 and entry 22 to 31. The loop notes a capacity only when it changes.
    for (int i = 1; i <= 25; ++i) {
        grown.Put(QString::number(i), i);
        if (capacities.isEmpty() || capacities.last() != grown.Capacity())
            capacities.append(grown.Capacity());
    }
    EXPECT_EQ(capacities, (QList<int>{1, 11, 21, 31}));
    EXPECT_EQ(grown.Count(), 25);
    EXPECT_EQ(grown.IndexOfName("25"), 25);

    // Booleans must come out as "True" and "False", the words the model files use, and not in the
    // lower case that QVariant gives.
    const struct {
        QVariant value;
        QString text;
    } values[] = {{42, "42"}, {true, "True"}, {false, "False"}, {1.5, "1.5"}, {"<>", "<>"}};
    for (const auto& v : values) {
        list.Put("Value", v.value);
        QString text;
        list.Get("Value", text);
        EXPECT_EQ(text, v.text) << v.value.typeName();
    }
    // An empty list is stored as an entry with empty text, which differs from a missing key: Get
    // overwrites the value and gives no warning.
    list.PutList("Empty", {});
    list.PutList("Names", {"a", "b"});
    QString empty = "unchanged";
    QString joined;
    list.Get("Empty", empty);
    list.Get("Names", joined);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(joined, "a,b");
    EXPECT_TRUE(shown().isEmpty());
}

// Get leaves the caller's variable alone when the key is missing, so a definition keeps its
// default, and the warning names the key as the caller wrote it.
TEST_F(ListsTest, MissingKeyWarnsWithItsNameAndLeavesTheValue) {
    TListVariant list(3);
    list.Put("Name", "Orders");
    QString value = "kept";
    list.Get("DBList", value);
    list.Get("QueryList", value); // older files lack it: no warning
    list.Get("querylist", value); // only the exact name is spared
    EXPECT_EQ(value, "kept");
    // Asserted, not just expected, because the first record is read by index below.
    ASSERT_EQ(messages.records().size(), 2u);
    EXPECT_EQ(
        shown(),
        (QStringList{"Section dosen't exists or is empty in Tablestore model : [DBList]",
                     "Section dosen't exists or is empty in Tablestore model : [querylist]"}));
    EXPECT_EQ(messages.records()[0].type, mtWarning);
    // Index 0 means not found, which is free for that use because the first entry has index 1.
    EXPECT_EQ(list.IndexOfName("dblist"), 0);
    EXPECT_EQ(list.IndexOfName("NAME"), 1);
}

TEST_F(ListsTest, SectionIsWrittenInDescriptionOrderAndReadsBack) {
    const QString path = home.filePath("Orders_Src.Ini");
    {
        TzIniFile file(path);
        TNamedDef source("Orders");
        // The second line holds the sign that separates key from value, so readers must split at
        // the first "=" and keep the rest.
        for (const char* line : {"first line", "second = line", "third"})
            source.Description.Add(line);
        EXPECT_TRUE(TNTT::WriteSection(file, source));
    }
    EXPECT_EQ(vantu::testing::fileBytes(path),
              QByteArray("[Orders_Src]\r\nName=Orders\r\nType=Src\r\nDescriptionCount=3\r\n"
                         "1=first line\r\n2=second = line\r\n3=third\r\n"));
    REQUIRE_PEER("/usr/bin/python3");
    // By default configparser gives "%" a meaning of its own and turns keys into lower case; both
    // are switched off so that the output shows the text as stored.
    EXPECT_EQ(vantu::tablestore::testing::runPython(
                  "import configparser,sys\n"
                  "c=configparser.ConfigParser(interpolation=None)\n"
                  "c.optionxform=str\n"
                  "c.read(sys.argv[1])\n"
                  "print('|'.join(k+'='+v for k,v in c['Orders_Src'].items()))",
                  path),
              "Name=Orders|Type=Src|DescriptionCount=3|1=first line|2=second = line|3=third\n");

    TzIniFile file(path);
    TNamedDef read;
    // The entries are returned to the caller besides filling the definition; null means that
    // nothing was read. Load does the same reading and answers with a Boolean.
    std::unique_ptr<TListVariant> list = TNTT::ReadSection(file, read, "Orders_Src");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(read.Name, "Orders");
    EXPECT_EQ(read.Description.Texts(), (QStringList{"first line", "second = line", "third"}));
    EXPECT_TRUE(read.Load(file, "Orders_Src"));
    EXPECT_TRUE(shown().isEmpty());
}

// Two cases to keep apart: a readable file without the section gives null and no message, while a
// file that cannot be read gives null and a warning with its path.
TEST_F(ListsTest, MissingSectionReadsNothingSilentlyAndUnreadableFileWarns) {
    const QString path = home.filePath("Model.Ini");
    QFile(path).open(QIODevice::WriteOnly);
    TzIniFile file(path);
    TNamedDef definition;
    EXPECT_EQ(TNTT::ReadSection(file, definition, "Missing_Src"), nullptr);
    EXPECT_FALSE(definition.Load(file, "Missing_Src"));
    EXPECT_TRUE(shown().isEmpty());

    // A file that cannot be read: here a folder of that name, written after the file was read.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    // The same reader object is used as before the file was replaced, so the warning depends on
    // the disk being looked at again during this call.
    EXPECT_EQ(TNTT::ReadSection(file, definition, "Any_Src"), nullptr);
    EXPECT_EQ(shown(), QStringList{"File of database model not found : " + path});
}

TEST_F(ListsTest, DamagedDescriptionCountEndsAtTheSectionsKeys) {
    const QString path = home.filePath("Damaged.Ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The count claims two billion lines while the section has four keys: Name, Type,
    // DescriptionCount and 1. Bounding the loop by the number of keys keeps a damaged count from
    // running on, at the cost of one warning for each absent line.
    f.write("[Orders_Src]\r\nName=Orders\r\nType=Src\r\nDescriptionCount=2000000000\r\n1=only\r\n");
    f.close();
    TzIniFile file(path);
    TNamedDef read;
    ASSERT_NE(TNTT::ReadSection(file, read, "Orders_Src"), nullptr);
    EXPECT_EQ(read.Description.Texts().first(), "only");
    // Four keys: lines 2 to 4 are missing, and the reading ends there.
    EXPECT_EQ(messages.records().size(), 3u);

    TzIniFile bad(path);
    // A count that is not a number reads as no lines at all, and the rest of the section is still
    // accepted.
    bad.WriteString("Orders_Src", "DescriptionCount", "many");
    TNamedDef notNumber;
    ASSERT_NE(TNTT::ReadSection(bad, notNumber, "Orders_Src"), nullptr);
    EXPECT_EQ(notNumber.Description.Count(), 0);
}

// The base gives harmless answers, null or an empty list, so a definition overrides just what it
// supports. WriteSID is the exception and raises when it is not overridden.
TEST_F(ListsTest, BaseDefinitionAnswersNothingAndWriteSIDIsAbstract) {
    TModelObject base;
    TSrcCtxt context("S");
    EXPECT_EQ(base.ObjectKind, 0);
    EXPECT_EQ(base.SetObjectKind(3), 3);
    EXPECT_EQ(base.CreateMObject(context), nullptr);
    EXPECT_EQ(base.Find(context), nullptr);
    EXPECT_EQ(base.Extract(context), nullptr);
    EXPECT_EQ(base.GetTempMObjet(context), nullptr);
    EXPECT_EQ(base.GetCopy(), nullptr);
    QStringList names;
    base.GetMObjectNames(context, names);
    EXPECT_TRUE(names.isEmpty());
    try {
        base.WriteSID(0, 0);
        FAIL() << "WriteSID of the base must raise";
    } catch (const EVantuError& e) {
        EXPECT_EQ(e.className(), "EAbstractError");
    }
}

TEST_F(ListsTest, SourcesOfOneNameKeepBothAndTheFirstAnswers) {
    TSrcLst sources;
    EXPECT_EQ(sources.MemberKind, ckSource);
    TModelObject* first = nullptr;
    for (int i = 0; i < 2; ++i) {
        TSrcCtxt context("Orders");
        // The context carries the definition into the list. AddFromContext takes the ownership out
        // of it but leaves the reference, so the caller can go on using the object while the list
        // keeps it.
        context.CarriedSource.Own(std::make_unique<TNamedDef>("Orders"));
        if (i == 0)
            first = context.CarriedSource.Object();
        sources.AddFromContext(context);
        EXPECT_FALSE(context.CarriedSource.Owned()) << "the list owns it now";
        EXPECT_TRUE(context.CarriedSource.Assigned()) << "the context still refers to it";
    }
    EXPECT_EQ(sources.Count(), 2);
    // The lookups ignore letter case and return the first match in list order, so the second
    // "Orders" is out of reach until the first is gone.
    TSrcCtxt named("ORDERS");
    EXPECT_EQ(sources.FindSource<TNamedDef>(named), first);
    EXPECT_EQ(sources.FindByName<TNamedDef>("orders"), first);

    TSrcCtxt absent("Stock");
    // Deleting a name that is not in the list changes nothing and raises nothing.
    sources.DeleteFromContext(absent);
    EXPECT_EQ(sources.Count(), 2);
    EXPECT_EQ(g_alive, 2);
    sources.DeleteFromContext(named);
    EXPECT_EQ(sources.Count(), 1);
    EXPECT_EQ(g_alive, 1) << "the first is freed, the second stays";
    EXPECT_NE(sources.FindSource<TNamedDef>(named), first);

    // Extraction passes the ownership to the caller; a second attempt finds no entry and returns
    // null.
    std::unique_ptr<TNamedDef> taken = sources.ExtractSource<TNamedDef>(named);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(sources.Count(), 0);
    EXPECT_EQ(sources.ExtractSource<TNamedDef>(named), nullptr);

    // A context that only refers to a definition cannot hand it to a second owner.
    TSrcCtxt referring("Orders");
    // Refer records the object without owning it. Had the list accepted it, both the list and the
    // pointer above would free the same object.
    referring.CarriedSource.Refer(taken.get());
    sources.AddFromContext(referring);
    EXPECT_EQ(sources.Count(), 0);
}

// A database context names the source first and then the database, and the lookup below goes by
// the second name.
TEST_F(ListsTest, DatabasesTakeTheSourceNameAndSaveInOrder) {
    TBDLst databases;
    EXPECT_EQ(databases.MemberKind, ckDatabase);
    for (const char* name : {"A", "B"}) {
        TDBCtxt context("S", name);
        context.CarriedDB.Own(std::make_unique<TNamedDef>(name, "DB"));
        databases.AddFromContext(context);
    }
    // Reaches the members already in the list, as is needed when their source is renamed.
    databases.SetSourceName<TNamedDef>("Renamed");
    for (int i = 0; i < databases.Count(); ++i)
        EXPECT_EQ(static_cast<TNamedDef*>(databases.Definitions(i))->SourceName, "Renamed");
    QStringList names;
    databases.GetNames(names);
    EXPECT_EQ(names, (QStringList{"A", "B"}));

    const QString path = home.filePath("S_Src.Ini");
    {
        TzIniFile file(path);
        EXPECT_TRUE(databases.SaveAll(file));
    }
    TzIniFile file(path);
    // The sections follow the order of the list, with titles made of name and type word, so the
    // "DB" given above shows up here.
    EXPECT_EQ(file.ReadSections(), (QStringList{"A_DB", "B_DB"}));

    TDBCtxt b("S", "b");
    EXPECT_EQ(databases.FindDB<TNamedDef>(b)->Name, "B");
    databases.DeleteFromContext(b);
    EXPECT_EQ(databases.Count(), 1);
}

// The join list refuses to add or delete by raising, while its lookups answer null, so code that
// merely searches needs no special case for joins.
TEST_F(ListsTest, JoinsAreNeverAdded) {
    TJoinLst joins;
    TSrcCtxt context("S");
    EXPECT_EQ(joins.MemberKind, ckNone);
    EXPECT_THROW(joins.AddFromContext(context), EAbstractError);
    EXPECT_THROW(joins.DeleteFromContext(context), EAbstractError);
    EXPECT_EQ(joins.FindJoin(context), nullptr);
    EXPECT_EQ(joins.ExtractJoin(context), nullptr);
    EXPECT_EQ(joins.FindByContext(context), nullptr);
}

} // namespace
