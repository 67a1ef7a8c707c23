/*
 * Shows a text file as a read-only grid, cut into columns by the schema file beside it.
 * SetFileName comes first and empties the grid; Open then reads the field list, decodes the file,
 * and cuts each line either by offset and length or by separator. Open clears the grid before
 * anything can fail, so a false answer leaves no rows of an earlier file.
 */
#include "importsetup/IMSShowExampleFileDg.h"

#include "common/zUtils.h"
#include "platform/inifile/IniFile.h"
#include "platform/text/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantu::importsetup {

namespace {

// Length and Offset matter only for files of fixed width; delimited files use the position of the
// field in the list.
struct TSchemaField {
    QString Name;
    int Length = 0;
    int Offset = 0;
};

// One record of a delimited file: values between separators, a value enclosed in the
// delimiter taken without it (and with the separators it holds).
QStringList splitRecord(const QString& Line, const QString& Separator, const QString& Delimiter) {
    // With separator ; and delimiter " the line a;"b;c";d gives a, b;c and d.
    QStringList values;
    QString value;
    bool enclosed = false;
    for (qsizetype i = 0; i < Line.size(); ++i) {
        // The test for an empty delimiter is vital: an empty piece would match it everywhere and i
        // would be set back by one each round, so the loop would never end. The separator has the
        // same guard.
        if (!Delimiter.isEmpty() && Line.mid(i, Delimiter.size()) == Delimiter) {
            enclosed = !enclosed;
            i += Delimiter.size() - 1;
        } else if (!enclosed && !Separator.isEmpty() &&
                   Line.mid(i, Separator.size()) == Separator) {
            values << value;
            value.clear();
            i += Separator.size() - 1;
        } else {
            value += Line[i];
        }
    }
    // The last value has no separator behind it; an empty line thus gives one empty value.
    values << value;
    return values;
}

} // namespace

TfmShowFormatFile::TfmShowFormatFile(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("fmShowFormatFile"));
    setWindowTitle(TranslateText(QStringLiteral("Show File")));
    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setAlternatingRowColors(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Grid);
}

void TfmShowFormatFile::SetFileName(const QString& Name) {
    m_fileName = Name;
    Close();
}

void TfmShowFormatFile::Close() {
    // clear() drops items and headers but keeps the grid's size, hence the two counts.
    Grid->clear();
    Grid->setRowCount(0);
    Grid->setColumnCount(0);
}

bool TfmShowFormatFile::Open() {
    Close();
    const QFileInfo info(m_fileName);
    // Only the last suffix is replaced: "list.2.txt" looks for "list.2.sch" and, in it, for the
    // section "list.2".
    const QString schemaPath =
        info.path() + u'/' + info.completeBaseName() + QStringLiteral(".sch");
    if (!QFileInfo::exists(schemaPath))
        return false;
    IniFile schema(schemaPath);
    const QString section = info.completeBaseName();
    const bool fixed = schema.ReadString(section, QStringLiteral("Filetype"), QString())
                           .compare(QStringLiteral("FIXED"), Qt::CaseInsensitive) == 0;
    const QString delimiter = schema.ReadString(section, QStringLiteral("DELIMITER"), QString());
    const QString separator = schema.ReadString(section, QStringLiteral("SEPARATOR"), QString());
    std::vector<TSchemaField> fields;
    // Fields are numbered from Field1 without gaps; the first key that is absent or has fewer than
    // five parts ends the list.
    for (int n = 1;; ++n) {
        const QStringList parts =
            schema.ReadString(section, QStringLiteral("Field%1").arg(n), QString()).split(u',');
        if (parts.size() < 5)
            break;
        // "Code,x,10,y,25" becomes the field Code, 10 characters long from offset 25, counted from
        // 0.
        fields.push_back({parts[0], parts[2].toInt(), parts[4].toInt()});
    }
    QFile file(m_fileName);
    if (fields.empty() || !file.open(QIODevice::ReadOnly))
        return false;
    // A closing line break leaves an empty last piece, which is no record: "a\nb\n" gives two
    // rows. An empty file gives none, yet still counts as read.
    QStringList lines = fromCp1252(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList headers;
    for (const TSchemaField& field : fields)
        headers << field.Name;
    Grid->setColumnCount(int(fields.size()));
    Grid->setHorizontalHeaderLabels(headers);
    Grid->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        QString line = lines[row];
        // Lines ending in CR LF still carry the CR here, which would otherwise land in the last
        // field.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringList values = fixed ? QStringList() : splitRecord(line, separator, delimiter);
        for (size_t column = 0; column < fields.size(); ++column) {
            const TSchemaField& field = fields[column];
            // A line too short for the field, or with too few values, gives an empty or shortened
            // cell; values beyond the field list are not shown.
            const QString value =
                fixed ? line.mid(field.Offset, field.Length) : values.value(qsizetype(column));
            Grid->setItem(row, int(column), new QTableWidgetItem(value));
        }
    }
    Grid->resizeColumnsToContents();
    return true;
}

} // namespace vantu::importsetup
