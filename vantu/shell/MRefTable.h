#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

// The binding of menu, toolbar and combo items to command identifiers, by the item's name.
namespace vantu::shell {

class TBarItem;

// One name of the binding list and its identifier.
struct TBinding {
    const char* Name;
    uint16_t CommandId;
};

// The binding list in the order its names are compared.
std::span<const TBinding> bindingList();
// The identifier the binding list gives Name; 0 when it gives none.
uint16_t boundCommandId(const QString& Name);

// One binding made: the identifier and its item (not owned).
struct TObjRef {
    uint16_t CommandId;
    TBarItem* Item;
};

class TRefTable {
public:
    // Binds the item when its name is in the binding list (compared with case).
    void Bind(TBarItem& Item);
    // The identifier of the first binding whose item bears the sender's name; 0 when none.
    // Any sender named like a bound item yields that item's identifier.
    uint16_t CommandOf(const QString& SenderName) const;
    // The item of the first binding with that identifier; null when none.
    TBarItem* ItemOfCommand(uint16_t CommandId) const;
    const std::vector<TObjRef>& Refs() const { return m_refs; }

private:
    std::vector<TObjRef> m_refs;
};

} // namespace vantu::shell
