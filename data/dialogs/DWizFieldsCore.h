#pragma once

#include "data/DIntDlg.h"
#include "data/dialogs/DFieldGenCore.h"

#include <QString>

#include <memory>
#include <vector>

// The field wizard without widgets: the page table, the history of the pages shown, the field
// under construction and the core of its kind's dialog, which keeps the kind's settings, runs
// its checks and stores it. The wizard's pages copy into that core and back.
namespace vantu::data {

// The wizard's pages, by their index in the page book.
enum TWizPage : int {
    wpWelcome = 0,
    wpFieldType = 1,
    wpInputType = 2,
    wpFieldFormat = 3,
    wpCustomed = 4,
    wpValueList = 5,
    wpRecord = 6,
    wpSystem = 7,
    wpDate = 8,
    wpDateInc = 9,
    wpTime = 10,
    wpTimeInc = 11,
    wpName = 14,
    wpFinish = 16
};

enum class TWizFieldType { Input, Database, System };

class TWizFieldCore {
public:
    explicit TWizFieldCore(TSvrMngField& Server);
    ~TWizFieldCore();
    TWizFieldCore(const TWizFieldCore&) = delete;
    TWizFieldCore& operator=(const TWizFieldCore&) = delete;

    // The choices of the kind pages.
    TWizFieldType FieldType = TWizFieldType::Input;
    TCtxtType InputKind = ctStandard;
    bool SystemDate = true;
    // "Input" or "Database" clicked: the name of a database column is no longer kept.
    void FieldTypeClicked(TWizFieldType Type);

    // The name page.
    QString Name;
    QString Prompt;
    QString DefaultValue;
    // The name came from a database column; default names no longer replace it.
    bool NameFromColumn = false;

    int Page = wpWelcome;
    const std::vector<int>& history() const { return m_history; }
    // The next page of the current one, with what leaving it does; false when the current page
    // refuses (the name page's checks). The page to show after a refusal is in Page.
    bool Next();
    bool Back();
    // The field goes to the holder; false when its checks refuse.
    bool Finish(TReloadField& Holder);

    // The kind's core and field (null before the kind is chosen).
    TDefautDlgCore* kindCore() const { return m_core.get(); }
    template <class T> T* as() const { return dynamic_cast<T*>(m_core.get()); }
    TField_Gen* field() const { return m_field.get(); }

    // "FreeInput01" ...: the kind's base and the first two-digit number no private field has.
    QString DefaultName() const;

private:
    int following() const;
    void choose(TCtxtType Kind);
    void leaving(int From);
    bool nameChecks();
    int pageOf(const TDlgFocus& Focus) const;

    TSvrMngField& m_server;
    std::vector<int> m_history;
    std::unique_ptr<TField_Gen> m_field;
    std::unique_ptr<TReloadField> m_holder;
    std::unique_ptr<TDefautDlgCore> m_core;
    bool m_stored = false;
};

} // namespace vantu::data
