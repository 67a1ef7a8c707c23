/*
 * Describes where a tree node's data comes from, by climbing the parent links and reading the
 * context attached to each node. It keeps no state and leaves the tree unchanged.
 */
#include "data/DTablestoreContextManager.h"

#include "data/zDATATreeCreation.h"

namespace vantu::data {

// A table Orders under the source Shop gives LTableName=Orders, then SourceName=Shop. Nodes
// without a context or of another kind add no line, and a null Node gives an empty list.
QStringList TTablestoreContextManager::GetRecordContext(const QTreeWidgetItem* Node) const {
    QStringList lines;
    for (const QTreeWidgetItem* node = Node; node != nullptr; node = node->parent()) {
        const TContext* context = ContextOf(node);
        const TCtxtType kind = context != nullptr ? context->Kind : ctUnknown;
        if (kind == ctDataSource)
            break;
        if (kind == ctSource)
            lines << QStringLiteral("SourceName=") + node->text(0);
        else if (kind == ctTable)
            lines << QStringLiteral("LTableName=") + node->text(0);
        else if (kind == ctQuery)
            lines << QStringLiteral("QueryName=") + node->text(0);
    }
    return lines;
}

} // namespace vantu::data
