/*
 * Opens a database, then a table or query on it, through one shared module, and builds the SELECT
 * texts that read them. OpenDatabase drops the connection and forgets table, statement and filter;
 * OpenTable then records the SQL table name and answer columns that ApplyFilter, TableStatement
 * and IndexFields work from. The open methods return 8 when the request equals the last one that
 * succeeded, 0 after a fresh success and another code on failure, so the remembered keys must be
 * cleared whenever what they stand for is gone. Statements are scanned with literals and comments
 * blanked, both to check that they only read and to find parameters. Filter and parameter values
 * are bound to "?" marks, and readable texts with the values written in are made alongside.
 */
#include "tablestore/STAccesBD.h"

#include "common/zUtils.h"
#include "platform/datetime/DateTime.h"
#include "platform/datetime/DateTimeFormat.h"
#include "tablestore/STConnectString.h"
#include "tablestore/STContext.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STDataModule.h"
#include "tablestore/STEngine.h"
#include "tablestore/STErrors.h"
#include "tablestore/STTableDef.h"
#include "tablestore/connection/STConnectDlg.h"
#include "tablestore/connection/STParamsDlg.h"

#include <QRegularExpression>
#include <QSqlDriver>

namespace vantu::tablestore {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString kindName(TDBTypes Kind) {
    const std::string_view name = EnumIdentifier(Kind);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The statement with literals, quoted names and comments blanked out, the length kept: what
// is left is the statement's own words and signs.
QString codeOnly(const QString& S) {
    QString out = S;
    const qsizetype n = S.size();
    qsizetype at = 0;
    const auto blank = [&](qsizetype From, qsizetype To) {
        // An unclosed quote makes the caller pass n + 1 as the end, so the range is clamped to the
        // string. Line breaks inside a blanked stretch are kept.
        for (qsizetype i = From; i < std::min(To, n); ++i)
            if (out[i] != QLatin1Char('\n'))
                out[i] = QLatin1Char(' ');
    };
    while (at < n) {
        const QChar c = S[at];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // a doubled quote stays inside
            qsizetype end = at + 1;
            // For 'a''b' the pair at 2 and 3 is stepped over, the quote at 5 ends the loop, and
            // positions 0 to 5 are blanked. Without the pair rule the literal would end at 2 and b
            // would be read as code.
            while (end < n) {
                if (S[end] == c) {
                    if (end + 1 < n && S[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            blank(at, end + 1);
            at = end + 1;
        } else if (c == QLatin1Char('[')) {
            // With no closing bracket the rest of the statement counts as the name and is blanked.
            const qsizetype end = S.indexOf(QLatin1Char(']'), at + 1);
            blank(at, end < 0 ? n : end + 1);
            at = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('-') && at + 1 < n && S[at + 1] == QLatin1Char('-')) {
            // The line break is left for the next round, since it ends the comment and is not part
            // of it.
            const qsizetype end = S.indexOf(QLatin1Char('\n'), at);
            blank(at, end < 0 ? n : end);
            at = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && at + 1 < n && S[at + 1] == QLatin1Char('*')) {
            const qsizetype end = S.indexOf(QLatin1String("*/"), at + 2);
            blank(at, end < 0 ? n : end + 2);
            at = end < 0 ? n : end + 2;
        } else {
            ++at;
        }
    }
    return out;
}

// Decides both where a parameter name ends and whether a colon follows directly on a word, in
// which case it starts no parameter.
bool isNameChar(QChar C) {
    return C.isLetterOrNumber() || C == QLatin1Char('_');
}

// Such a value is written without quotes into the readable filter expression, so blanks, quotes,
// brackets and an empty value are refused: "3,5" and "-2" pass, "1 2" does not.
bool isBareValue(const QString& Value) {
    if (Value.isEmpty())
        return false;
    for (const QChar c : Value)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-') ||
              c == QLatin1Char('.') || c == QLatin1Char(',')))
            return false;
    return true;
}

// Whether a field holds numbers: a value for it must read as one.
bool isNumericType(TFieldType Type) {
    switch (Type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint:
        return true;
    default:
        return false;
    }
}

// Works on a copy, because replace changes the string in place. "3,5" reads as 3.5, while
// "1,234.5" becomes "1.234.5" and fails, so thousands separators are not accepted.
bool readsAsNumber(const QString& Value) {
    bool ok = false;
    QString(Value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

// A bare value as the engine compares it: a number when it reads as one ("," or "." as the
// decimal sign), a truth value for a logical field, else the text.
QVariant bareValue(const QString& Value, TFieldType Type) {
    // Any text other than the two words goes on to the number tests, so "1" and "0" work for a
    // logical field as well.
    if (Type == TFieldType::ftBoolean) {
        if (Value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return 1;
        if (Value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return 0;
    }
    // Whole numbers are tried first to keep every digit: 9007199254740993 fits a qlonglong but
    // cannot be held exactly by a double. One too large for a qlonglong falls through to the
    // double.
    bool ok = false;
    const qlonglong whole = Value.toLongLong(&ok);
    if (ok)
        return whole;
    const double real = QString(Value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (ok)
        return real;
    return Value;
}

// A date or time typed in the locale's short formats, as the engine compares it.
bool dateValue(const QString& Value, TFieldType Type, bool Iso, QVariant& Bound) {
    TDateTime value = 0;
    const TFormatSettings& settings = defaultFormatSettings();
    if (Type == TFieldType::ftDate) {
        // Bound is left untouched when the text does not parse, here and in the two branches
        // below, so callers must test the result first.
        if (!TryStrToDate(Value.trimmed(), value, settings))
            return false;
        const QDate date = toQDateTime(value).date();
        // With Iso the value is bound as text in year-month-day order, so that comparing texts
        // also compares dates: "2024-03-05" sorts before "2024-10-01".
        Bound = Iso ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(date);
    } else if (Type == TFieldType::ftTime) {
        if (!TryStrToTime(Value.trimmed(), value, settings))
            return false;
        const QTime time = toQDateTime(value).time();
        // Milliseconds are written only when there are some. As texts "10:30:00" and
        // "10:30:00.000" differ, so a fixed ".000" would miss values stored without it.
        Bound = Iso ? QVariant(time.toString(time.msec() ? QStringLiteral("hh:mm:ss.zzz")
                                                         : QStringLiteral("hh:mm:ss")))
                    : QVariant(time);
    } else {
        if (!TryStrToDateTime(Value.trimmed(), value, settings))
            return false;
        const QDateTime stamp = toQDateTime(value);
        Bound = Iso ? QVariant(stamp.toString(stamp.time().msec()
                                                  ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")
                                                  : QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                    : QVariant(stamp);
    }
    return true;
}

// These kinds are opened by connectAdo. A kind that neither this test nor isBdeKind accepts makes
// OpenDatabase return 9.
bool isAdoKind(TDBTypes Kind) {
    return Kind == dbtADO || Kind == dbtExcel || Kind == dbtAccess;
}

// The range test depends on the order of TDBTypes: a kind inserted between dbtParadox and
// dbtInterbase would be taken for one of these.
bool isBdeKind(TDBTypes Kind) {
    return (Kind >= dbtParadox && Kind <= dbtInterbase) || Kind == dbtOracle ||
           Kind == dbtSQLServer;
}

// A statement that ran but gives no rows (an engine's answer to anything but a query).
bool noResultSet(const TAnswerDataset& Answer) {
    // Active is tested too, so an answer that is not open is not mistaken for a statement without
    // columns.
    return Answer.Active() && Answer.FieldCount() == 0;
}

// Gives the indexes as the model describes them, which IndexFields looks through before it asks
// the engine. Null entries are skipped.
std::vector<TIndexDesc> indexesOf(const TTableDef& Table) {
    std::vector<TIndexDesc> indexes;
    for (std::int32_t i = 0; i < Table.IndexList.Count(); ++i)
        if (const TIndexDef* index = Table.IndexList.Indexes(i))
            indexes.push_back({index->Name, index->FieldNames, index->FieldOptions});
    return indexes;
}

} // namespace

// ---- Filters ----

bool BuildFilterExpression(const std::vector<TFilterCriterion>& Criteria,
                           const std::vector<TFilterField>& Fields, const TNameQuoter& Quote,
                           bool IsoDates, TFilterExpression& Filter) {
    // The condition is copied into the SQL as it stands, so only these exact signs, besides NULL
    // and NOT NULL below, get through.
    static const QStringList compared{QStringLiteral("="),  QStringLiteral("<>"),
                                      QStringLiteral("<"),  QStringLiteral(">"),
                                      QStringLiteral("<="), QStringLiteral(">=")};
    // Two texts grow side by side: expression for people, with the values in it, and groups for
    // the engine, with "?" marks. A = 1, OR B = 2, AND C = 3 gives "([A] = 1 ) OR ( [B] = 2 AND
    // [C] = 3 )" and, before quoting, "(A = ?) OR (B = ? AND C = ?)" with the parameters 1, 2, 3.
    QString expression = QStringLiteral("(");
    QStringList groups;
    QStringList group;
    QVariantList params;
    for (size_t i = 0; i < Criteria.size(); ++i) {
        const TFilterCriterion& criterion = Criteria[i];
        const TFilterField* field = nullptr;
        for (const TFilterField& f : Fields)
            if (f.Name.compare(criterion.FieldName.trimmed(), Qt::CaseInsensitive) == 0)
                field = &f;
        // One unknown field fails the whole filter. Filter is written only at the end, so every
        // failure leaves the caller's copy as it was.
        if (!field)
            return false;
        // The operator joins a criterion to the one before it, so that of the first is ignored.
        // Anything but an exact "OR" counts as AND.
        if (i > 0) {
            if (criterion.Operator == QLatin1String("OR")) {
                expression += QStringLiteral(") OR ( ");
                groups << group.join(QStringLiteral(" AND "));
                group.clear();
            } else {
                expression += QStringLiteral("AND ");
            }
        }
        // a "]" in a name is doubled, so the text still reads as one bracketed name
        expression +=
            QLatin1Char('[') +
            QString(criterion.FieldName).replace(QLatin1String("]"), QLatin1String("]]")) +
            QStringLiteral("] ");
        // The SQL uses the spelling of the described column, while the readable text keeps the one
        // in the criterion.
        const QString column = Quote(field->Name);
        const QString& condition = criterion.Condition;
        // The null tests bind nothing, which keeps params in step with the "?" marks. The SQL
        // needs IS NULL here, because "= NULL" is true for no row.
        if (condition == QLatin1String("NULL")) {
            expression += QStringLiteral("= NULL ");
            group << column + QStringLiteral(" IS NULL");
        } else if (condition == QLatin1String("NOT NULL")) {
            expression += QStringLiteral("<> NULL ");
            group << column + QStringLiteral(" IS NOT NULL");
        } else if (compared.contains(condition)) {
            QString literal;
            QVariant bound;
            if (IsTextType(field->Type) || IsDateTimeType(field->Type)) {
                literal = QuotedSqlLiteral(criterion.Value);
                // The expression keeps the date as typed; only the bound value is parsed. Text
                // that is no date fails the filter.
                if (IsDateTimeType(field->Type)) {
                    if (!dateValue(criterion.Value, field->Type, IsoDates, bound))
                        return false;
                } else {
                    bound = criterion.Value;
                }
            } else {
                // A numeric field also needs a value that reads as a number: "abc" passes the
                // first test but fails here for ftInteger. "3,5" stays "3,5" in the expression and
                // is bound as 3.5.
                if (!isBareValue(criterion.Value) ||
                    (isNumericType(field->Type) && !readsAsNumber(criterion.Value)))
                    return false;
                literal = criterion.Value;
                bound = bareValue(criterion.Value, field->Type);
            }
            expression += condition + QLatin1Char(' ') + literal + QLatin1Char(' ');
            group << column + QLatin1Char(' ') + condition + QStringLiteral(" ?");
            params << bound;
        } else {
            return false;
        }
    }
    expression += QLatin1Char(')');
    groups << group.join(QStringLiteral(" AND "));
    // With no criteria the single group is empty and is skipped, so Where comes out empty and
    // Expression is "()". The result is still true, and ApplyFilter accepts it as a filter that
    // restricts nothing.
    QStringList where;
    for (const QString& g : groups)
        if (!g.isEmpty())
            where << QLatin1Char('(') + g + QLatin1Char(')');
    Filter.Expression = expression;
    Filter.Where = where.join(QStringLiteral(" OR "));
    Filter.Params = params;
    return true;
}

// ---- Statements ----

std::vector<TSqlParameter> ScanSqlParameters(const QString& Statement) {
    std::vector<TSqlParameter> found;
    // Blanking keeps the length, so a position found in code is also the position in Statement,
    // and a colon inside a literal or comment is not seen.
    const QString code = codeOnly(Statement);
    const qsizetype n = code.size();
    for (qsizetype at = 0; at < n; ++at) {
        if (code[at] != QLatin1Char(':'))
            continue;
        if (at + 1 < n && code[at + 1] == QLatin1Char(':')) {
            ++at; // "::" casts a value
            continue;
        }
        // A colon straight after a word, as in a:b, starts no parameter, nor does the third one of
        // ":::x".
        if (at > 0 && (code[at - 1] == QLatin1Char(':') || isNameChar(code[at - 1])))
            continue;
        qsizetype end = at + 1;
        while (end < n && isNameChar(code[end]))
            ++end;
        // A lone colon and one before a digit are passed over.
        if (end == at + 1 || code[at + 1].isDigit())
            continue;
        // The length includes the colon. In "WHERE a = :id" the entry is the name id, position 10,
        // length 3, which is the whole stretch to replace.
        found.push_back({Statement.mid(at + 1, end - at - 1), at, end - at});
        at = end - 1;
    }
    return found;
}

// The first spelling met is kept, so :Id and :ID are one name and one question to the user. Order
// follows the statement, and prepareStatement finds the values by that position.
QStringList DistinctParameterNames(const std::vector<TSqlParameter>& Parameters) {
    QStringList names;
    for (const TSqlParameter& p : Parameters)
        if (!names.contains(p.Name, Qt::CaseInsensitive))
            names << p.Name;
    return names;
}

// O'Brien becomes 'O''Brien'. Here the result goes only into texts shown to people; the values
// sent to the engine are bound.
QString QuotedSqlLiteral(const QString& Value) {
    return QLatin1Char('\'') + QString(Value).replace(QLatin1String("'"), QLatin1String("''")) +
           QLatin1Char('\'');
}

// Accepts a text only if its first word is SELECT and its code holds no semicolon and no INTO.
// Even a closing semicolon is refused, while one inside a literal is not seen.
bool IsReadOnlySingleStatement(const QString& Statement, bool AnySpaceEndsWord) {
    const QString trimmed = Statement.trimmed();
    // typed, the first word ends at a blank only: "select\r\n*" is no SELECT
    qsizetype end = 0;
    while (end < trimmed.size() &&
           (AnySpaceEndsWord ? !trimmed[end].isSpace() : trimmed[end] != QLatin1Char(' ')))
        ++end;
    // The word is taken from the text itself, not the blanked one, so a leading comment or
    // "select*from t" is refused.
    if (trimmed.left(end).toLower() != QLatin1String("select"))
        return false;
    const QString code = codeOnly(trimmed);
    if (code.contains(QLatin1Char(';')))
        return false;
    // Only the whole word counts: a column called into_date passes, because the underscore belongs
    // to the word.
    static const QRegularExpression into(QStringLiteral("\\bINTO\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return !into.match(code).hasMatch();
}

// Prepares "key=value" lines for the Info lists. Lines without "=" pass through unchanged.
QStringList ParamsWithoutPasswords(const QStringList& Lines) {
    QStringList out;
    for (const QString& line : Lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            out << line;
            continue;
        }
        if (IsPasswordKey(line.left(equals))) {
            // The key and its "=" stay, so it can still be seen that a password was set.
            out << line.left(equals + 1);
            continue;
        }
        // a value may be a whole connection string ("SERVER NAME=Driver=...;Pwd=...")
        const QString value = line.mid(equals + 1);
        if (HoldsPasswordItem(value))
            out << line.left(equals + 1) + WithoutPasswords(value);
        else
            out << line;
    }
    return out;
}

// ---- Record access ----

TAccesBD::TAccesBD(TTablestoreDTModule& Module) : m_module(Module) {}

TAccesBD::~TAccesBD() = default;

// Returns 8 when this database is already the open one, 0 when a new connection stands and 9 when
// there is none.
std::uint8_t TAccesBD::OpenDatabase(TDBCtxt& DatabaseContext, QStringList& Info) {
    QStringList keys;
    DatabaseContext.WriteKeys(keys);
    // The keys are remembered only after a success, so a failed database is tried again on the
    // next call. On this early return Info keeps what the caller had in it.
    if (!LastDatabaseKeys.isEmpty() && keys == LastDatabaseKeys)
        return 8;
    std::uint8_t code = 9;
    Info.clear();
    const TDBDef* def = DatabaseContext.CarriedDB.Get<TDBDef>();
    // With no definition nothing has been touched yet, so the former connection and its keys stay
    // in force.
    if (!def)
        return code;
    Info << QStringLiteral("DBType=") + kindName(def->DBtype);
    DatabaseKind = def->DBtype;
    // A new connection: what was open on the former one is gone.
    m_module.Disconnect();
    // If these were kept, OpenTable or OpenQuery could answer 8 for something that was open on the
    // former connection.
    LastTableKeys.clear();
    LastStatement.clear();
    m_tableIndexes.clear();
    m_tableSql.clear();
    m_answerColumns.clear();
    ClearFilter();
    m_userName = def->UserName;
    m_password = def->Password;
    m_params = def->Params;
    m_connection = def->ConnectionString;
    m_isAlias = def->IsAlias;
    if (isBdeKind(def->DBtype))
        code = connectBde(DatabaseContext, Info);
    else if (isAdoKind(def->DBtype))
        code = connectAdo(Info);
    // The former connection is already gone here, so after a failure its keys must go too.
    // Otherwise asking for it again would return 8 with nothing connected.
    if (code == 0 || code == 8)
        LastDatabaseKeys = keys;
    else
        LastDatabaseKeys.clear();
    return code;
}

std::uint8_t TAccesBD::connectBde(const TDBCtxt& Context, QStringList& Info) {
    // OpenTable reads this value: with anything but 5 it closes the answer again after trying the
    // table.
    m_module.AccessKind = 7;
    TEngineConnection& connection = m_module.Connection;
    // The connection object is shared and reused, so it is closed and its settings emptied first;
    // otherwise parameters of the former database would mix with the new ones.
    connection.Close();
    connection.Ado = false;
    connection.AliasName.clear();
    connection.DriverName.clear();
    connection.Params.clear();
    connection.ConnectionString.clear();
    // For Paradox with the connection text C:\data this gives the driver STANDARD and the
    // parameters "PATH=C:\data" and "DEFAULT DRIVER=PARADOX".
    const auto standard = [&](const char* Driver) {
        connection.DriverName = QStringLiteral("STANDARD");
        connection.Params << QStringLiteral("PATH=") + m_connection
                          << QStringLiteral("DEFAULT DRIVER=") + QLatin1String(Driver);
    };
    // The alias mark outranks the kind: the connection text is then an alias name, and no path or
    // server parameter is added.
    if (m_isAlias) {
        connection.DriverName = QStringLiteral("STANDARD");
        connection.AliasName = m_connection;
    } else {
        switch (DatabaseKind) {
        case dbtParadox:
            standard("PARADOX");
            break;
        case dbtDBase:
            standard("DBASE");
            break;
        case dbtFoxPro:
            standard("FOXPRO");
            break;
        case dbtAscii:
            standard("ASCIIDRV");
            break;
        case dbtODBC:
            connection.AliasName = m_connection;
            break;
        case dbtInterbase:
            connection.DriverName = QStringLiteral("INTRBASE");
            connection.Params << QStringLiteral("SERVER NAME=") + m_connection;
            break;
        case dbtOracle:
            connection.DriverName = QStringLiteral("ORACLE");
            connection.Params << QStringLiteral("SERVER NAME=") + m_connection;
            break;
        default: // an alias named without the alias mark, SQL Server: no recipe
            break;
        }
    }
    // Noted before the attempt, so the caller sees what was tried even when connecting fails.
    Info << QStringLiteral("AliasName=") + connection.AliasName
         << QStringLiteral("DriverName=") + connection.DriverName;
    try {
        TFConnectDlg dialog(connection);
        // The user name "<>" stands for no stored login: the dialog's user and password are then
        // left unset.
        if (m_userName != QLatin1String("<>")) {
            dialog.User = m_userName;
            dialog.Password = m_password;
        }
        dialog.DatabaseText = m_connection;
        if (DatabaseKind == dbtInterbase || DatabaseKind == dbtOracle ||
            DatabaseKind == dbtSQLServer)
            dialog.SavedParams = connection.Params.join(kCrLf);
        // The parameters are read back after the dialog has run, and pass through
        // ParamsWithoutPasswords before they reach Info.
        if (dialog.AutoConnect() == 1)
            Info << QStringLiteral("Params=") +
                        ParamsWithoutPasswords(connection.Params).join(kCrLf);
    } catch (const std::exception&) {
        BeepMessageDlg(TranslateText(QStringLiteral("Unknown database : %1 / %2 ."))
                           .arg(Context.SourceName, Context.DBName),
                       mtError);
    }
    // The connection's own state decides the result, not the dialog's answer, so the path through
    // the exception handler ends here as well.
    return connection.Connected() ? 0 : 9;
}

std::uint8_t TAccesBD::connectAdo(QStringList& Info) {
    m_module.AccessKind = 5;
    TEngineConnection& connection = m_module.Connection;
    connection.Close();
    connection.Ado = true;
    connection.AliasName.clear();
    connection.DriverName.clear();
    connection.Params.clear();
    try {
        TFConnectDlg dialog(connection);
        if (m_userName != QLatin1String("<>")) {
            dialog.User = m_userName;
            dialog.Password = m_password;
        }
        // For dbtADO the connection text is itself the connection string. For the other two kinds
        // it is the file, and the string is put together from m_params.
        if (DatabaseKind == dbtADO) {
            dialog.Params = m_connection;
        } else {
            // The workbook and Access file need their provider; the model may leave it out.
            TConnectionItems items = ParseConnectionString(m_params);
            // Defaults are added only for keys the model does not give. A workbook with neither
            // key ends up with Provider first and "Extended Properties=Excel 8.0" last.
            if (!HasConnectionKey(items, QStringLiteral("Provider")))
                items.insert(items.begin(), {QStringLiteral("Provider"),
                                             QStringLiteral("Microsoft.Jet.OLEDB.4.0")});
            if (DatabaseKind == dbtExcel &&
                !HasConnectionKey(items, QStringLiteral("Extended Properties")))
                items.emplace_back(QStringLiteral("Extended Properties"),
                                   QStringLiteral("Excel 8.0"));
            dialog.Params = ComposeConnectionString(items);
        }
        dialog.DatabaseText = m_connection;
        // a workbook or an Access file is read by the program itself: no login to ask
        dialog.HasLogin = DatabaseKind == dbtADO;
        if (dialog.AutoConnect() == 1)
            Info << QStringLiteral("ConnectionString=") +
                        WithoutPasswords(connection.ConnectionString);
    } catch (const std::exception&) {
        BeepMessageDlg(TranslateText(QStringLiteral("Cannot open this file !")) + kCrLf +
                           TranslateText(QStringLiteral("Check parameters connection.")),
                       mtWarning);
    }
    return connection.Connected() ? 0 : 9;
}

// Returns 8 for the table already open, 0 for one newly opened and 3 on failure. A filter survives
// only the first case, since a new table has other columns.
std::uint8_t TAccesBD::OpenTable(TTableCtxt& TableContext, QStringList& Info) {
    QStringList keys;
    TableContext.WriteKeys(keys);
    TTableDef* def = TableContext.CarriedTable.Get<TTableDef>();
    if (!LastTableKeys.isEmpty() && keys == LastTableKeys) {
        // the same table: its indexes as the model holds them now
        if (def)
            m_tableIndexes = indexesOf(*def);
        return 8;
    }
    std::uint8_t code = 3;
    TAnswerDataset* answer = m_module.CurrentTableAnswer();
    m_tableIndexes.clear();
    m_tableSql.clear();
    m_answerColumns.clear();
    ClearFilter();
    if (def && answer) {
        answer->Close();
        QString sqlName;
        // sqlName receives the table name in the form used in SQL. It is kept in m_tableSql, whose
        // being empty tells the later methods that no table is open.
        if (!m_module.Connection.PrepareTable(def->PhysTblName, sqlName)) {
            BeepMessageDlg(TranslateText(m_module.Connection.LastError()), mtError);
        } else {
            m_tableIndexes = indexesOf(*def);
            m_tableName = def->PhysTblName;
            m_tableSql = sqlName;
            // Resetting both makes describeTable ask the engine again; otherwise filters would be
            // checked against the columns of the former table.
            m_columns.clear();
            m_described = false;
            answer->SQL = QStringList{QStringLiteral("SELECT * FROM ") + sqlName};
            // This statement has no "?" marks, so values left from an earlier one must not stay
            // behind.
            answer->Params.clear();
            answer->SetTable(def->PhysTblName);
            if (answer->Open()) {
                code = 0;
                // Taken while the answer is open, since it may be closed below. ColumnName later
                // checks order fields against this list.
                for (std::int32_t i = 0; i < answer->FieldCount(); ++i)
                    m_answerColumns << answer->FieldName(i);
            } else {
                BeepMessageDlg(TranslateText(answer->LastError()), mtError);
            }
        }
        Info << QStringLiteral("TableName=") + def->PhysTblName;
        if (m_module.AccessKind != 5) {
            Info << QStringLiteral("TableType=") + TableTypeName(def->TblType);
            // the engine's way only tries the table here: the navigator opens it for reading
            answer->Close();
        }
    }
    if (code == 0) {
        // Table and query displace each other: opening a table forgets the last statement, and
        // OpenQueryDef forgets the table keys, so going back to either opens it anew.
        LastTableKeys = keys;
        LastStatement.clear();
    } else {
        LastTableKeys.clear();
        m_tableIndexes.clear();
        m_tableSql.clear();
        m_answerColumns.clear();
    }
    return code;
}

// Runs the carried query and reports the resolved one as OriginalSQL. Returns the code of
// OpenQuery, or 3 when there is no carried query or no answer to put it in.
std::uint8_t TAccesBD::OpenQueryDef(TQueryCtxt& QueryContext, QStringList& Info) {
    const TQueryDef* resolved = QueryContext.ResolvedQuery.Get<TQueryDef>();
    const TQueryDef* carried = QueryContext.CarriedQuery.Get<TQueryDef>();
    Info << QStringLiteral("OriginalSQL=") + (resolved ? resolved->SQL.join(kCrLf) : QString());
    if (!carried || !m_module.CurrentQueryAnswer()) {
        LastStatement.clear();
        return 3;
    }
    m_module.QueryReponse.SQL = carried->SQL;
    // OpenQuery takes its statement from this member, so it must be set before the call.
    PendingStatement = carried->SQL.join(kCrLf);
    const std::uint8_t code = OpenQuery(Info);
    // This line holds the text with its parameter names. If the query has parameters, OpenQuery
    // has already added an SQL line with the values filled in.
    Info << QStringLiteral("SQL=") + carried->SQL.join(kCrLf);
    if (code == 0 || code == 8) {
        LastStatement = PendingStatement;
        LastTableKeys.clear();
    } else {
        LastStatement.clear();
    }
    return code;
}

// Puts the statement into the answer with its parameters bound, asking their values once each.
// False on Cancel.
static bool prepareStatement(TAnswerDataset& Answer, const QString& Statement, QStringList& Info) {
    const std::vector<TSqlParameter> parameters = ScanSqlParameters(Statement);
    // Cleared first, because the values are appended below and those of an earlier statement would
    // shift the binding.
    Answer.Params.clear();
    if (parameters.empty()) {
        Answer.SQL = QStringList{Statement};
        return true;
    }
    const QStringList names = DistinctParameterNames(parameters);
    TFParamsDlg dialog(Statement, names);
    // On Cancel the answer keeps its former SQL, but its parameters are already gone.
    if (!dialog.Execute())
        return false;
    // Ignores case as DistinctParameterNames does, so each spelling of a name finds the one value
    // entered for it.
    const auto valueOf = [&](const QString& Name) {
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names[i].compare(Name, Qt::CaseInsensitive) == 0)
                return dialog.Values.value(i);
        return QString();
    };
    // One value is bound for each occurrence, not for each name: "a > :d AND b < :D" asks once,
    // becomes "a > ? AND b < ?" and binds the same value twice.
    for (const TSqlParameter& p : parameters)
        Answer.Params << valueOf(p.Name);
    Answer.SQL = QStringList{ReplaceSqlParameters(
        Statement, parameters, [](const QString&) { return QStringLiteral("?"); })};
    // what the statement reads as with its values, for people: they are bound all the same
    Info << QStringLiteral("SQL=") +
                ReplaceSqlParameters(Statement, parameters, [&](const QString& Name) {
                    return QLatin1Char(' ') + QuotedSqlLiteral(valueOf(Name)) + QLatin1Char(' ');
                });
    return true;
}

// Opens PendingStatement, or the answer's own SQL when none is pending. It does not record the
// success itself: OpenQueryDef sets LastStatement from the returned code.
std::uint8_t TAccesBD::OpenQuery(QStringList& Info) {
    if (!LastStatement.isEmpty() && LastStatement == PendingStatement)
        return 8;
    TAnswerDataset* answer = m_module.CurrentQueryAnswer();
    if (!answer)
        return 3;
    // Closed before its SQL and parameters are replaced, so a refused or cancelled statement also
    // leaves no old rows open.
    answer->Close();
    const QString statement =
        PendingStatement.isEmpty() ? answer->SQL.join(QLatin1Char('\n')) : PendingStatement;
    // A stored query is read as one typed is: not every engine gives a connection that cannot
    // write. Its lines are joined by line breaks, which end the first word too.
    if (!IsReadOnlySingleStatement(statement, true)) {
        BeepMessageDlg(TranslateText(QStringLiteral("SELECT command is only authorized!")),
                       mtWarning);
        return 3;
    }
    if (!prepareStatement(*answer, statement, Info))
        return 3;
    // a query of the model only reads, as an ad hoc one does
    answer->ReadOnly = true;
    if (!answer->Open()) {
        BeepMessageDlg(TranslateText(answer->LastError()), mtError);
        return 3;
    }
    // The statement ran but gives no columns to show, so it counts as a failure, without a
    // message.
    if (noResultSet(*answer)) {
        answer->Close();
        return 3;
    }
    return 0;
}

// Closes only the answer. The table name, columns and filter stay, so TableStatement can still
// build its text afterwards.
void TAccesBD::CloseTable() {
    if (TAnswerDataset* answer = m_module.CurrentTableAnswer())
        answer->Close();
}

void TAccesBD::CloseQuery() {
    if (TAnswerDataset* answer = m_module.CurrentQueryAnswer())
        answer->Close();
}

void TAccesBD::CloseConnection() {
    if (m_module.HasCurrentAnswer())
        m_module.Disconnect();
}

void TAccesBD::describeTable() {
    if (m_described)
        return;
    // Set before the engine is asked, so a failed description is not repeated until OpenTable
    // resets it. The column list then stays empty and any criterion is refused as an unknown
    // field.
    m_described = true;
    m_columns.clear();
    std::vector<TColumnDef> columns;
    std::vector<TIndexDesc> indexes;
    if (m_module.Connection.DescribeTable(m_tableName, columns, indexes))
        for (const TColumnDef& c : columns)
            m_columns.push_back({c.Name, c.Type});
}

// SQLite has no date type of its own, so dates are compared there as ISO text; other drivers get a
// real date or time value.
bool TAccesBD::isoDates() const {
    return m_module.Connection.Database().driverName() == QLatin1String("QSQLITE");
}

QString TAccesBD::QuoteName(const QString& Name) const {
    const QSqlDatabase db = m_module.Connection.Database();
    if (db.driverName() == QLatin1String("QODBC") && db.driver()) {
        // The data source's own quote, learnt from a plain name: the driver's quoting leaves a
        // name that starts or ends with it as it is, and cuts one at its dots.
        const QString probe =
            db.driver()->escapeIdentifier(QStringLiteral("x"), QSqlDriver::FieldName);
        // A usable probe is one sign, x and the same sign again. "[x]" has two different signs and
        // a blank means the source has no quote; both go on to QuoteSqlName.
        if (probe.size() == 3 && probe[1] == QLatin1Char('x') && probe[0] == probe[2] &&
            !probe[0].isSpace()) {
            const QChar quote = probe[0];
            // The quote inside the name is doubled: with a backtick, a`b becomes `a``b`.
            return quote + QString(Name).replace(quote, QString(2, quote)) + quote;
        }
    }
    return QuoteSqlName(Name);
}

// Gives the column in the answer's own spelling, or an empty string when the answer has no such
// column.
QString TAccesBD::ColumnName(const QString& Name) const {
    for (const QString& column : m_answerColumns)
        if (column.compare(Name.trimmed(), Qt::CaseInsensitive) == 0)
            return column;
    return {};
}

void TAccesBD::ApplyFilter(TFilterCtxt& FilterContext, QString& Expression, std::uint8_t& Code) {
    Code = 6;
    FilterError.clear();
    // The resolved definition comes first and the carried one is used only when there is none.
    // With neither, Code stays 6 and the filter in force is kept.
    const TFilterDef* filter = FilterContext.ResolvedFilter.Get<TFilterDef>();
    if (!filter)
        filter = FilterContext.CarriedFilter.Get<TFilterDef>();
    if (!filter)
        return;
    std::vector<TFilterCriterion> criteria;
    for (std::int32_t i = 0; i < filter->CrtList.Count(); ++i)
        if (const auto* c = static_cast<const TCriterDef*>(filter->CrtList.Objects(i)))
            criteria.push_back({c->Operator, c->FieldName, c->Condition, c->Value});
    ApplyFilter(criteria, Expression, Code);
}

void TAccesBD::ApplyFilter(const std::vector<TFilterCriterion>& Criteria, QString& Expression,
                           std::uint8_t& Code) {
    // Code is 6 until the engine has accepted the filter, so every early return below reports
    // failure.
    Code = 6;
    FilterError.clear();
    if (m_tableSql.isEmpty() || !m_module.HasCurrentAnswer())
        return;
    // Must come before the build, which checks names and types against m_columns.
    describeTable();
    TFilterExpression built;
    if (!BuildFilterExpression(
            Criteria, m_columns, [this](const QString& Name) { return QuoteName(Name); },
            isoDates(), built))
        return;
    // the engine must take it: a condition it refuses is no filter
    TAnswerDataset& answer = *m_module.CurrentTableAnswer();
    // The trial borrows the table answer, so its SQL and parameters are saved here and put back
    // whatever the outcome. The answer itself is left closed.
    const QStringList previousSql = answer.SQL;
    const QVariantList previousParams = answer.Params;
    answer.SQL = QStringList{QStringLiteral("SELECT * FROM ") + m_tableSql +
                             QStringLiteral(" WHERE ") + built.Where};
    answer.Params = built.Params;
    // With an empty Where the text above ends in a bare WHERE, so it must not be run: the first
    // test accepts it without opening.
    const bool accepted = built.Where.isEmpty() || answer.Open();
    if (!accepted)
        FilterError = answer.LastError();
    answer.Close();
    answer.SQL = previousSql;
    answer.Params = previousParams;
    if (!accepted)
        return;
    // Reached only by an accepted filter. A refused one leaves the former filter and the caller's
    // Expression as they were.
    m_filterWhere = built.Where;
    m_filterParams = built.Params;
    Expression = built.Expression;
    Code = 0;
}

void TAccesBD::ClearFilter() {
    m_filterWhere.clear();
    m_filterParams.clear();
}

// Shows the message itself when it refuses, so a caller only has to stop.
bool TAccesBD::IsSelectStatement(const QString& Statement) {
    if (IsReadOnlySingleStatement(Statement))
        return true;
    BeepMessageDlg(TranslateText(QStringLiteral("SELECT command is only authorized!")), mtWarning);
    return false;
}

// Returns false when the statement is refused, the parameter dialog is cancelled or no columns
// come back, but throws ETablestoreError when the engine cannot open it. Callers must handle both.
bool TAccesBD::ExecuteSQL(TDBTypes, const QString& Statement) {
    if (!IsSelectStatement(Statement))
        return false;
    TAnswerDataset* answer = m_module.CurrentQueryAnswer();
    if (!answer)
        return false;
    answer->Close();
    // prepareStatement needs a list for its readable SQL line; here that line is dropped.
    QStringList info;
    if (!prepareStatement(*answer, Statement, info))
        return false;
    answer->ReadOnly = true;
    // the statement changes what the query answer holds: a later query opens again
    LastStatement.clear();
    if (!answer->Open())
        throw ETablestoreError(answer->LastError().toStdString());
    if (noResultSet(*answer)) {
        answer->Close();
        return false;
    }
    return true;
}

// Builds the text only and opens nothing. With the filter (A = ?), the condition B > ? and the
// order field C it gives, before quoting, SELECT * FROM T WHERE ((A = ?)) AND (B > ?) ORDER BY C.
// An empty result means that no table is open.
QString TAccesBD::TableStatement(const QStringList& OrderFields, const QString& Condition,
                                 QVariantList& Params) const {
    Params.clear();
    if (m_tableSql.isEmpty())
        return {};
    QString statement = QStringLiteral("SELECT * FROM ") + m_tableSql;
    QStringList where;
    // The added brackets matter because the filter may hold OR, and AND binds tighter: without
    // them the condition would apply to the last group only.
    if (!m_filterWhere.isEmpty()) {
        where << QLatin1Char('(') + m_filterWhere + QLatin1Char(')');
        // Params is emptied above and then takes the filter's values, whose marks come first. A
        // caller must therefore append the values for Condition after this call, not before.
        Params << m_filterParams;
    }
    if (!Condition.isEmpty())
        where << QLatin1Char('(') + Condition + QLatin1Char(')');
    if (!where.isEmpty())
        statement += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // the order takes only the answer's own columns: an index may name what the table lacks
    QStringList order;
    for (const QString& field : OrderFields)
        if (const QString column = ColumnName(field); !column.isEmpty())
            order << QuoteName(column);
    if (!order.isEmpty())
        statement += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return statement;
}

// Turns a key typed as text into the form the column is compared in, when that column holds dates
// or times. Other values, and text that does not parse, come back unchanged.
QVariant TAccesBD::KeyValue(const QString& FieldName, const QVariant& Value) {
    if (Value.typeId() != QMetaType::QString || m_tableSql.isEmpty())
        return Value;
    describeTable();
    for (const TFilterField& column : m_columns)
        if (column.Name.compare(FieldName, Qt::CaseInsensitive) == 0) {
            QVariant bound;
            if (IsDateTimeType(column.Type) &&
                dateValue(Value.toString(), column.Type, isoDates(), bound))
                return bound;
            break;
        }
    return Value;
}

// An empty name asks for the primary index. The model's indexes are searched first and the
// engine's only when none matches; an empty list means there is no such index or no open table.
QStringList TAccesBD::IndexFields(const QString& IndexName) {
    if (m_tableSql.isEmpty())
        return {};
    for (const TIndexDesc& index : m_tableIndexes) {
        // In the model's list an index named Primary counts as primary even without the option.
        const bool primary = index.Options.contains(QStringLiteral("ixPrimary")) ||
                             index.Name.compare(QLatin1String("Primary"), Qt::CaseInsensitive) == 0;
        if (IndexName.isEmpty() ? primary : index.Name.compare(IndexName, Qt::CaseInsensitive) == 0)
            return index.Fields;
    }
    std::vector<TColumnDef> columns;
    std::vector<TIndexDesc> indexes;
    // The engine is asked on each call that gets this far, since its indexes are not kept. Here
    // only the ixPrimary option marks the primary one.
    if (!m_module.Connection.DescribeTable(m_tableName, columns, indexes))
        return {};
    for (const TIndexDesc& index : indexes) {
        const bool primary = index.Options.contains(QStringLiteral("ixPrimary"));
        if (IndexName.isEmpty() ? primary : index.Name.compare(IndexName, Qt::CaseInsensitive) == 0)
            return index.Fields;
    }
    return {};
}

} // namespace vantu::tablestore
