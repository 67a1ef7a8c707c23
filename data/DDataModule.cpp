#include "data/DDataModule.h"

#include "common/zWorkDatabase.h"
#include "platform/error/EVantuError.h"

#include <QSqlError>

#include <atomic>

namespace vantu::data {

namespace {

// Each data module has a connection of its own: the record-field dialog keeps one while a
// catalogue refresh makes another.
QString newConnectionName() {
    static std::atomic<int> count{0};
    return QStringLiteral("DataSid%1").arg(++count);
}

} // namespace

TdmSid::TdmSid() : m_connection(newConnectionName()) {
    Connect();
}

TdmSid::~TdmSid() {
    Disconnect();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

void TdmSid::Connect() {
    if (m_db.isOpen())
        return;
    m_db = OpenWorkDatabase(QString::fromLatin1(WorkAliasSid), m_connection);
    if (!m_db.isOpen())
        throw EVantuError("EDatabaseError", "Cannot open the work database Sid: " +
                                                m_db.lastError().text().toStdString());
}

void TdmSid::Disconnect() {
    if (m_db.isValid())
        m_db.close();
}

QString TdmSid::TableName(const QString& SidTable) {
    return WorkTableName(SidTable);
}

} // namespace vantu::data
