#include "accesscontrol/ARStringLists.h"

#include "common/zErrorMg.h"
#include "platform/filer/Filer.h"

namespace vantu::accesscontrol {

void WriteStringList(filer::TWriter& Writer, const QStringList& Strings) {
    Writer.WriteListBegin();
    for (const QString& s : Strings)
        Writer.WriteString(s);
    Writer.WriteListEnd();
}

QStringList ReadStringList(filer::TReader& Reader, const QString& Unit, const QString& ClassName,
                           const QString& MethodName, bool& Whole) {
    QStringList read;
    // A property that holds no list at all is no list to recover: the component is unreadable.
    Reader.ReadListBegin();
    try {
        while (!Reader.EndOfList())
            read.append(Reader.ReadString());
        Reader.ReadListEnd();
        return read;
    } catch (const filer::EFilerError& E) {
        LogError(Unit, ClassName, MethodName, QStringLiteral("Reader Error"), &E, Continuable);
    }
    Whole = false;
    // A value of another kind in the list: step over the rest of it. A list cut short raises
    // here, and the component is lost rather than read wrong.
    while (!Reader.EndOfList())
        Reader.SkipValue();
    Reader.ReadListEnd();
    return read;
}

} // namespace vantu::accesscontrol
