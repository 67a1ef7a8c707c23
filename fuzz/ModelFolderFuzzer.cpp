// A model folder made of mutated files: the model reads whatever it holds without failing,
// walks it and copies it into a catalogue, and changes no file of the data root on the way (no
// model file written, no key made).
//
// The input is the root file "Tablestore.ini", then any number of further files, each after a
// NUL byte: its name on the first line, its text after it.

#include "fuzz/FuzzSupport.h"
#include "platform/path/Path.h"
#include "tablestore/STListVariant.h"
#include "tablestore/STModel.h"
#include "tablestore/STSidCatalogue.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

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

// A file name the folder can hold: the characters of a model file's name, no more.
QString fileName(const QByteArray& Line) {
    QString name;
    for (const char c : Line)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '_' || c == '.' || c == '-' || c == ' ')
            name += QLatin1Char(c);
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
    return 0;
}
