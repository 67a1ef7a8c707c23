/*
 * Rewrites the IAS work tables so that they mirror the users, profiles and actions held in memory.
 * The constructor opens the connection and checks the tables, Export empties them and fills them
 * again, and the destructor closes the connection. All statements go through exec, which raises on
 * failure; some steps log that failure and go on, while others let it reach the caller of Export.
 * Rows refer to each other by name, not by number.
 */
#include "accesscontrol/ARStorageIAS.h"

#include "accesscontrol/ARActions.h"
#include "accesscontrol/ARProfil.h"
#include "accesscontrol/ARUser.h"
#include "common/zErrorMg.h"
#include "common/zWorkDatabase.h"
#include "platform/error/EVantuError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace vantu::accesscontrol {

namespace {

const QString Connection = QStringLiteral("AccessControl_IAS");
const QString Tables[] = {QStringLiteral("UsersTbl.db"), QStringLiteral("UsersProfilsTbl.db"),
                          QStringLiteral("ProfilsTbl.db"), QStringLiteral("ActionsTbl.db"),
                          QStringLiteral("ProfilsActionsTbl.db")};

class EIASError : public EVantuError {
public:
    explicit EIASError(const QString& Message)
        : EVantuError("EDBEngineError", Message.toStdString()) {}
};

void logFailure(const char* MethodName, const std::exception& E) {
    LogError(QStringLiteral("ARStorageIAS"), QStringLiteral("TStorageIAS"),
             QString::fromLatin1(MethodName), QStringLiteral("DB Error"), &E, Continuable);
}

// Double quotes make SQL take the name as one identifier, even when it holds a dot.
QString quoted(const QString& Table) {
    return u'"' + WorkTableName(Table) + u'"';
}

// Runs one statement with its values bound; raises with the database's own words.
void exec(QSqlDatabase& Db, const QString& Sql, const QVariantList& Values = {}) {
    QSqlQuery query(Db);
    if (!query.prepare(Sql))
        throw EIASError(query.lastError().text());
    // Values bind by position, so their order must match the question marks; a name with an
    // apostrophe needs no escaping.
    for (const QVariant& value : Values)
        query.addBindValue(value);
    if (!query.exec())
        throw EIASError(query.lastError().text());
}

} // namespace

TStorageIAS::TStorageIAS() {
    InitStorage();
}

TStorageIAS::~TStorageIAS() {
    CloseStorage();
}

// A failure is logged and not raised, so the object exists even without a usable connection. The
// check stops at the first missing table, so the log names only that one.
void TStorageIAS::InitStorage() {
    try {
        m_db = OpenWorkDatabase(QString::fromLatin1(WorkAliasIAS), Connection);
        if (!m_db.isOpen())
            throw EIASError(m_db.lastError().text());
        const QStringList present = m_db.tables();
        for (const QString& table : Tables)
            if (!present.contains(WorkTableName(table), Qt::CaseInsensitive))
                throw EIASError(QStringLiteral("Table does not exist: ") + table);
    } catch (const std::exception& E) {
        logFailure("InitStorage", E);
    }
}

void TStorageIAS::CloseStorage() {
    try {
        m_db.close();
        // Qt wants no handle left on a connection when it is removed by name, so the member is
        // emptied first.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(Connection);
    } catch (const std::exception& E) {
        logFailure("CloseStorage", E);
    }
}

void TStorageIAS::Export(const TUsersList& Users, const TProfilsList& Profils) {
    // One transaction for the whole export; what was written before a failure is kept, as it
    // would be row by row.
    const bool transaction = m_db.isOpen() && m_db.transaction();
    // ClearTable and SaveProfils log their own database errors; one from SaveUsers or SaveActions
    // ends the export here and is raised again after the commit.
    try {
        ClearTable();
        SaveProfils(Profils);
        SaveUsers(Users);
        SaveActions();
    } catch (...) {
        if (transaction)
            m_db.commit();
        throw;
    }
    if (transaction)
        m_db.commit();
}

// Each table has its own handler, so one that cannot be emptied keeps its rows and the others are
// still cleared.
void TStorageIAS::ClearTable() {
    for (const QString& table : Tables) {
        try {
            exec(m_db, QStringLiteral("DELETE FROM ") + quoted(table));
        } catch (const std::exception& E) {
            logFailure("ClearTable", E);
        }
    }
}

// The handler stands outside the loop: the first failed insert, of a profile or of one of its
// actions, skips the remaining profiles, and Export goes on to the users.
void TStorageIAS::SaveProfils(const TProfilsList& Profils) {
    try {
        for (const TProfil* profil : Profils) {
            // Each line gets its own line end, the last one too: "a" and "b" become "a\r\nb\r\n".
            QString description;
            for (const QString& line : profil->Description)
                description += line + QStringLiteral("\r\n");
            exec(m_db,
                 QStringLiteral("INSERT INTO ") + quoted(QStringLiteral("ProfilsTbl.db")) +
                     QStringLiteral(" (ProfilName, ProfilDesc) VALUES (?, ?)"),
                 {profil->ProfilName, description});
            SaveProfilActions(*profil);
        }
    } catch (const std::exception& E) {
        logFailure("SaveProfils", E);
    }
}

void TStorageIAS::SaveProfilActions(const TProfil& Profil) {
    for (int32_t action = 0; action < ActionRightCount; ++action) {
        const QString name = ActionRightName(action);
        // Numbers without a name are skipped here as in SaveActions, so both tables draw on the
        // same set of action names.
        if (name.isEmpty() || !Profil.Actions.Contains(action))
            continue;
        exec(m_db,
             QStringLiteral("INSERT INTO ") + quoted(QStringLiteral("ProfilsActionsTbl.db")) +
                 QStringLiteral(" (ProfilName, ActionName) VALUES (?, ?)"),
             {Profil.ProfilName, name});
    }
}

// Nothing is caught here: a failed insert leaves out the remaining users and all of SaveActions.
void TStorageIAS::SaveUsers(const TUsersList& Users) {
    for (TUser* user : Users) {
        exec(m_db,
             QStringLiteral("INSERT INTO ") + quoted(QStringLiteral("UsersTbl.db")) +
                 QStringLiteral(" (UserName, UserLock, UserDesc, UserActiv) VALUES (?, ?, ?, ?)"),
             {user->UserName, user->GetLockUser(), user->Description, user->GetActiveUser()});
        SaveUserProfils(*user);
    }
}

// Writes one row per profile name in the user's list, so a user with three profiles gives three
// rows and one with none gives none. The names are not compared with the profiles exported before.
void TStorageIAS::SaveUserProfils(const TUser& User) {
    for (const QString& profil : User.Profils)
        exec(m_db,
             QStringLiteral("INSERT INTO ") + quoted(QStringLiteral("UsersProfilsTbl.db")) +
                 QStringLiteral(" (ProfilName, UserName) VALUES (?, ?)"),
             {profil, User.UserName});
}

void TStorageIAS::SaveActions() {
    for (int32_t action = 0; action < ActionRightCount; ++action) {
        const QString name = ActionRightName(action);
        if (name.isEmpty())
            continue;
        // ActionType is the action's own number, so gaps stay: if 0 and 2 have names and 1 has
        // none, the rows hold 0 and 2.
        exec(m_db,
             QStringLiteral("INSERT INTO ") + quoted(QStringLiteral("ActionsTbl.db")) +
                 QStringLiteral(" (ActionName, ActionType) VALUES (?, ?)"),
             {name, action});
    }
}

} // namespace vantu::accesscontrol
