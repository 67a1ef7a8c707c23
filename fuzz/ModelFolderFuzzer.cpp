// A model folder made of mutated files: the model reads whatever it holds without failing,
// walks it and copies it into a catalogue, and changes no file of the data root on the way (no
// model file written, no key made). Saved, the model reads back as the same model.
//
// The input is the root file "Tablestore.ini", then any number of further files, each after a
// NUL byte: its name (UTF-8) on the first line, its text after it.

#include "fuzz/FuzzSupport.h"
#include "platform/path/Path.h"
#include "tablestore/STConnectString.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/STListVariant.h"
#include "tablestore/STModel.h"
#include "tablestore/STQueryDef.h"
#include "tablestore/STSidCatalogue.h"
#include "tablestore/STTableDef.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

using namespace vantu::tablestore;

namespace {

// A catalogue that takes every row and hands out keys.
class TCountingCatalogue : public ISidCatalogue {
public:
    bool BeginRebuild() override { return true; }
    void EndRebuild(bool) override {}
    std::int32_t InsertSource(const TListVariant& D) override { return row(D); }
    std::int32_t InsertDB(const TListVariant& D, std::int32_t) override { return row(D); }
    std::int32_t InsertTable(const TListVariant& D, std::int32_t, std::int32_t) override {
        return row(D);
    }
    std::int32_t InsertField(const TListVariant& D, std::int32_t, std::int32_t) override {
        return row(D);
    }
    std::int32_t InsertIndex(const TListVariant& D, std::int32_t) override { return row(D); }
    std::int32_t InsertFilter(const TListVariant& D, std::int32_t, std::int32_t) override {
        return row(D);
    }
    std::int32_t InsertCriterion(const TListVariant& D, std::int32_t) override { return row(D); }
    std::int32_t InsertQuery(const TListVariant& D, std::int32_t, std::int32_t) override {
        return row(D);
    }
    std::int32_t InsertQField(const TListVariant& D, std::int32_t) override { return row(D); }
    bool BeginReadState() override { return true; }
    void EndReadState() override {}
    void ReadSourceTreeState(std::int32_t, QString& Expanded, QString&) override {
        Expanded = QStringLiteral("Y");
    }
    void ReadTableTreeState(std::int32_t, QString&, QString& Selected) override {
        Selected = QStringLiteral("Y");
    }

private:
    std::int32_t row(const TListVariant& Description) {
        // Every value can be asked for.
        for (std::int32_t i = 1; i <= Description.Count(); ++i)
            (void)Description.Values(i);
        return ++m_key;
    }
    std::int32_t m_key = 0;
};

// A file name the folder can hold: the characters of a model file's name (letters and digits
// of any script, "_", ".", "-" and blanks), no more.
QString fileName(const QByteArray& Line) {
    QString name;
    for (const QChar c : QString::fromUtf8(Line))
        if (c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'-' || c == u' ')
            name += c;
    name = name.trimmed().left(80);
    return name == QLatin1String(".") || name == QLatin1String("..") ? QString() : name;
}

// Every file of the data root but the error logs, with its bytes.
std::map<QString, QByteArray> dataRootFiles(const QString& Root) {
    std::map<QString, QByteArray> files;
    QDirIterator it(Root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName().startsWith(QLatin1String("Error"), Qt::CaseInsensitive))
            continue;
        files[path] = vantu::fuzz::readFile(path);
    }
    return files;
}

// A definition as the model files store it, under the name its list holds it by.
void describe(const QString& Key, TModelObject& Definition, QStringList& Lines) {
    TListVariant list(1);
    Definition.WriteDescription(list);
    QString line = Key + QLatin1Char(':');
    for (std::int32_t i = 1; i <= list.Count(); ++i)
        line += QLatin1Char('|') + list.Names(i) + QLatin1Char('=') + list.Values(i);
    Lines << line;
}

// A connection string by its items, each key and value as ParseConnectionString reads them:
// "Password={x}" and "Password=x" are one password, and a value that changed shows.
// ComposeConnectionString writes each list of items its own way (the connstring target checks
// that it reads back as those items).
QString connectionItems(const QString& Text) {
    return ComposeConnectionString(ParseConnectionString(Text));
}

// Every definition of the model. A database goes by its fields: its stored form seals its
// passwords anew each time it is written.
QStringList describe(TModel& Model) {
    QStringList lines;
    for (std::int32_t s = 0; s < Model.Sources.Count(); ++s) {
        auto* source = static_cast<TSourceDef*>(Model.Sources.Definitions(s));
        describe(Model.Sources.Strings(s), *source, lines);
        for (std::int32_t d = 0; d < source->DBList.Count(); ++d) {
            auto* db = static_cast<TDBDef*>(source->DBList.Definitions(d));
            lines << QStringList{source->DBList.Strings(d),
                                 db->Name,
                                 db->SourceName,
                                 db->UserName,
                                 db->Password,
                                 QString::number(db->LoginPrompt),
                                 QString::number(int(db->DBtype)),
                                 connectionItems(db->Params),
                                 connectionItems(db->ConnectionString),
                                 db->ServerName,
                                 QString::number(db->IsAlias)}
                             .join(QLatin1Char('|')) +
                         QLatin1Char('|') + db->Description.Texts().join(QLatin1Char('|'));
            for (std::int32_t t = 0; t < db->TblList.Count(); ++t) {
                TTableDef* table = db->TblList.Tables(t);
                describe(db->TblList.Strings(t), *table, lines);
                for (std::int32_t i = 0; i < table->FieldList.Count(); ++i)
                    describe(table->FieldList.Strings(i), *table->FieldList.Fields(i), lines);
                for (std::int32_t i = 0; i < table->IndexList.Count(); ++i)
                    describe(table->IndexList.Strings(i), *table->IndexList.Indexes(i), lines);
                for (std::int32_t i = 0; i < table->FilterList.Count(); ++i) {
                    TFilterDef* filter = table->FilterList.Filters(i);
                    describe(table->FilterList.Strings(i), *filter, lines);
                    for (std::int32_t c = 0; c < filter->CrtList.Count(); ++c)
                        describe(filter->CrtList.Strings(c), *filter->CrtList.Criteria(c), lines);
                }
            }
            for (std::int32_t q = 0; q < db->QueryList.Count(); ++q) {
                TQueryDef* query = db->QueryList.Queries(q);
                describe(db->QueryList.Strings(q), *query, lines);
                for (std::int32_t i = 0; i < query->QFieldList.Count(); ++i)
                    describe(query->QFieldList.Strings(i), *query->QFieldList.QFields(i), lines);
            }
        }
    }
    return lines;
}

void walk(TModelObject& Model, TContext_GE& Context, QStringList& Names) {
    Names.clear();
    Model.GetMObjectNames(Context, Names);
    Model.Find(Context);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString root = vantu::dataRoot();
    const QString folder = root + QStringLiteral("/IniFiles");
    QDir(root).removeRecursively();
    QDir().mkpath(folder);

    const QList<QByteArray> parts = vantu::fuzz::inputBytes(data, size).split('\0');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString name = QStringLiteral("Tablestore.ini");
        QByteArray text = parts[i];
        if (i > 0) {
            const qsizetype newline = text.indexOf('\n');
            name = fileName(text.left(newline < 0 ? text.size() : newline));
            text = newline < 0 ? QByteArray() : text.mid(newline + 1);
        }
        if (name.isEmpty())
            continue;
        QFile file(folder + QLatin1Char('/') + name);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text);
    }
    const std::map<QString, QByteArray> before = dataRootFiles(root);

    TCountingCatalogue catalogue;
    TScopedSidCatalogue inUse(&catalogue);
    TModel model;
    model.ReadSIDState();
    (void)model.sharedNames();
    // Down every level the model holds, as the explorer does.
    QStringList sources;
    TSrcCtxt all;
    model.GetMObjectNames(all, sources);
    QStringList names;
    for (const QString& source : sources) {
        TDBCtxt databases(source, {});
        QStringList dbs;
        model.GetMObjectNames(databases, dbs);
        model.GetDatabaseName(databases);
        for (const QString& db : dbs) {
            TTableCtxt tables(source, db, {});
            QStringList tableNames;
            model.GetMObjectNames(tables, tableNames);
            for (const QString& table : tableNames) {
                TFieldCtxt fields(source, db, table, {});
                walk(model, fields, names);
                TIndexCtxt indexes(source, db, table, {});
                walk(model, indexes, names);
                TFilterCtxt filters(source, db, table, {});
                walk(model, filters, names);
                for (const QString& filter : QStringList(names)) {
                    TFilterCtxt named(source, db, table, filter);
                    named.ResolveDef(model);
                    QStringList types;
                    GetCriteriaFieldTypes(named, types);
                    model.GetTableOfFilter(named);
                }
            }
            TQueryCtxt queries(source, db, {});
            QStringList queryNames;
            model.GetMObjectNames(queries, queryNames);
            for (const QString& query : queryNames) {
                TQFieldCtxt qfields(source, db, query, {});
                walk(model, qfields, names);
            }
        }
    }

    if (dataRootFiles(root) != before)
        std::abort(); // reading the model changed a file

    // What was read, once saved, reads back as the same model, names of any script included.
    // A save that cannot keep the model apart (two definitions making one section) is refused
    // as a whole and leaves nothing to compare.
    const QStringList read = describe(model);
    if (model.SaveWithBackup()) {
        TModel again;
        const QStringList back = describe(again);
        if (back != read) {
            for (qsizetype i = 0; i < std::max(back.size(), read.size()); ++i)
                if (back.value(i) != read.value(i)) {
                    std::fprintf(stderr, "read:  %s\nagain: %s\n", qPrintable(read.value(i)),
                                 qPrintable(back.value(i)));
                    break;
                }
            std::abort(); // the model read back after a save is another one
        }
    }
    return 0;
}
