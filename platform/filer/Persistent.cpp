#include "platform/filer/Persistent.h"

#include <map>

namespace vantu::filer {

TClassInfo::TClassInfo(QString className, const TClassInfo* parent,
                       std::vector<TPropInfo> properties, Factory factory)
    : m_name(std::move(className)), m_parent(parent), m_own(std::move(properties)),
      m_factory(std::move(factory)) {
    if (m_parent)
        m_all = m_parent->m_all;
    for (const TPropInfo& p : m_own)
        m_all.push_back(&p);
}

const TPropInfo* TClassInfo::FindProperty(const QString& name) const {
    for (const TPropInfo* p : m_all)
        if (p->Name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->m_parent)
        if (c == &other)
            return true;
    return false;
}

std::unique_ptr<TComponent> TClassInfo::Create() const {
    return m_factory ? m_factory() : nullptr;
}

const TClassInfo& TPersistent::StaticClassInfo() {
    static const TClassInfo info(QStringLiteral("TPersistent"), nullptr, {}, {});
    return info;
}

const TClassInfo& TComponent::StaticClassInfo() {
    using namespace published;
    // Name is the name in the record header, never a property; Tag is stored when not 0.
    static const TClassInfo info = TClassInfo::Of<TComponent, TPersistent>(
        "TComponent", {Integer("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0)});
    return info;
}

namespace {
struct CaseInsensitiveLess {
    bool operator()(const QString& a, const QString& b) const {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};
// The program's registered classes (user-interface thread only).
std::map<QString, const TClassInfo*, CaseInsensitiveLess>& registry() {
    static std::map<QString, const TClassInfo*, CaseInsensitiveLess> classes;
    return classes;
}
} // namespace

void RegisterClass(const TClassInfo& info) {
    registry()[info.ClassName()] = &info;
}

void UnRegisterClass(const TClassInfo& info) {
    auto it = registry().find(info.ClassName());
    if (it != registry().end() && it->second == &info)
        registry().erase(it);
}

const TClassInfo* FindClass(const QString& className) {
    auto it = registry().find(className);
    return it == registry().end() ? nullptr : it->second;
}

} // namespace vantu::filer
