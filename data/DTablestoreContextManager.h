#pragma once

#include "data/DContextManager_GE.h"

#include <QStringList>

class QTreeWidgetItem;

namespace vantu::data {

// The record context of a node of the data-source tree of the database layer.
class TTablestoreContextManager : public TContextManager_GE {
public:
    // From the node up to the "Data sources" root: "SourceName=" for a source, "LTableName="
    // for a table, "QueryName=" for a query, each with the node's caption, lowest node first.
    // The dialog adds the line of the field itself.
    QStringList GetRecordContext(const QTreeWidgetItem* Node) const;
};

} // namespace vantu::data
