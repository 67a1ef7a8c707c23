#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

// Streamable objects: published-property metadata, the component base class and the class
// registry by name.
//
// A streamable class declares its published properties once, in order, and gets writing and
// reading for free:
//
//   class TLineData : public TGlyphData {
//       VANTU_PERSISTENT(TLineData)
//   public:
//       explicit TLineData(TComponent* owner = nullptr);
//       void SetPenWidth(int32_t w);
//   private:
//       int32_t m_penWidth = 1;
//       QString m_caption;
//   };
//
//   const TClassInfo& TLineData::StaticClassInfo() {
//       using namespace vantu::filer::published;
//       static const TClassInfo info = TClassInfo::Of<TLineData, TGlyphData>("TLineData", {
//           Integer("PenWidth", &TLineData::m_penWidth, &TLineData::SetPenWidth).Default(1),
//           String("Caption", &TLineData::m_caption),
//       });
//       return info;
//   }
//
// and RegisterClass<TLineData>() at start-up (a builder hidden by a member of the same name,
// such as a Charset field, is reached as published::Charset). A getter is a data member or a const
// member function; a setter is a member function, or omitted to assign the data member directly.
// Properties are written in declaration order, inherited ones first, followed by those that
// DefineProperties adds; reading applies them through the setters in stream order.
namespace vantu::filer {

class TFiler;
class TPersistent;
class TComponent;

enum class TPropKind {
    Integer,     // 32-bit; written as the smallest integer tag
    Int64,       // 64-bit
    Enumeration, // written as the value's name
    Boolean,     // tagFalse / tagTrue
    Set,         // bit i = element i of the names
    Float,       // skipped when 0, else tagExtended
    DateTime,    // skipped when 0, else tagDate
    String,      // 8-bit text, skipped when empty
    WideString,  // UTF-16 text, skipped when empty
    Color,       // integer, written by name when the colour table has one
    Charset,     // integer, written by name when the character-set table has one
    Object,      // a nested TPersistent whose properties are written as "Name.Sub"
    Strings      // a string list, written as "Name.Strings" = (list of strings)
};

struct TPropInfo {
    QString Name;
    TPropKind Kind = TPropKind::Integer;
    // Ordinal kinds: the value is written only when it differs. A property declared without
    // a default is always written.
    std::optional<int64_t> DefaultValue;
    // Enumeration values or set elements, by ordinal.
    std::shared_ptr<const QStringList> Names;
    // Empty: always stored.
    std::function<bool(const TPersistent&)> IsStored;

    std::function<int64_t(const TPersistent&)> GetOrd;
    std::function<void(TPersistent&, int64_t)> SetOrd;
    std::function<double(const TPersistent&)> GetFloat;
    std::function<void(TPersistent&, double)> SetFloat;
    std::function<QString(const TPersistent&)> GetString;
    std::function<void(TPersistent&, const QString&)> SetString;
    std::function<QStringList(const TPersistent&)> GetStrings;
    std::function<void(TPersistent&, const QStringList&)> SetStrings;
    std::function<TPersistent*(TPersistent&)> GetObject;

    TPropInfo Default(int64_t value) && {
        DefaultValue = value;
        return std::move(*this);
    }
    template <class C> TPropInfo Stored(bool (C::*predicate)() const) && {
        IsStored = [predicate](const TPersistent& o) {
            return (static_cast<const C&>(o).*predicate)();
        };
        return std::move(*this);
    }
};

class TClassInfo {
public:
    using Factory = std::function<std::unique_ptr<TComponent>()>;

    TClassInfo(QString className, const TClassInfo* parent, std::vector<TPropInfo> properties,
               Factory factory);
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    // The metadata of C, derived from Parent. Components constructible from an owner
    // pointer get a factory, so that the registry can create them by name.
    template <class C, class Parent>
    static TClassInfo Of(const char* className, std::vector<TPropInfo> properties) {
        Factory factory;
        if constexpr (std::is_base_of_v<TComponent, C> && !std::is_abstract_v<C> &&
                      std::is_constructible_v<C, TComponent*>)
            factory = [] { return std::unique_ptr<TComponent>(new C(nullptr)); };
        return TClassInfo(QString::fromLatin1(className), &Parent::StaticClassInfo(),
                          std::move(properties), std::move(factory));
    }

    const QString& ClassName() const { return m_name; }
    const TClassInfo* Parent() const { return m_parent; }
    // Inherited properties first, each class's in declaration order.
    const std::vector<const TPropInfo*>& Properties() const { return m_all; }
    // Property names are matched without regard to case.
    const TPropInfo* FindProperty(const QString& name) const;
    bool InheritsFrom(const TClassInfo& other) const;
    bool CanCreate() const { return bool(m_factory); }
    std::unique_ptr<TComponent> Create() const;

private:
    QString m_name;
    const TClassInfo* m_parent;
    std::vector<TPropInfo> m_own;
    std::vector<const TPropInfo*> m_all;
    Factory m_factory;
};

#define VANTU_PERSISTENT(Class)                                                                    \
public:                                                                                            \
    static const ::vantu::filer::TClassInfo& StaticClassInfo();                                    \
    const ::vantu::filer::TClassInfo& ClassInfo() const override {                                 \
        return StaticClassInfo();                                                                  \
    }

class TPersistent {
public:
    virtual ~TPersistent() = default;
    static const TClassInfo& StaticClassInfo();
    virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
    QString ClassName() const { return ClassInfo().ClassName(); }
    // Properties a class writes and reads itself, after its published ones.
    virtual void DefineProperties(TFiler& filer) {}
};

class TComponent : public TPersistent {
    VANTU_PERSISTENT(TComponent)
public:
    // The stream constructor. The owner is only recorded: it does not free this component.
    explicit TComponent(TComponent* owner = nullptr) : m_owner(owner) {}
    TComponent* Owner() const { return m_owner; }
    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    int32_t Tag() const { return m_tag; }
    void SetTag(int32_t tag) { m_tag = tag; }
    // Called once every stored property of a component being read has been applied.
    virtual void Loaded() {}

private:
    TComponent* m_owner;
    QString m_name;
    int32_t m_tag = 0;
};

// The class registry: every class that can appear in a stream is registered by name at
// start-up; names are matched without regard to case.
void RegisterClass(const TClassInfo& info);
template <class C> void RegisterClass() {
    RegisterClass(C::StaticClassInfo());
}
void UnRegisterClass(const TClassInfo& info);
const TClassInfo* FindClass(const QString& className);

// Builders of published properties (see the example at the top).
namespace published {

namespace detail {
template <class M> struct MemberClass;
template <class T, class C> struct MemberClass<T C::*> { using type = C; };
template <class S> struct SetterClass { using type = void; };
template <class T, class C> struct SetterClass<T C::*> { using type = C; };
// The class the property belongs to: the more derived of getter's and setter's classes.
template <class G, class S> struct Target {
    using GC = typename MemberClass<G>::type;
    using SC = typename SetterClass<S>::type;
    using type = std::conditional_t<!std::is_void_v<SC> && std::is_base_of_v<GC, SC>, SC, GC>;
};
template <class G, class S> using TargetOf = typename Target<G, S>::type;

template <class G, class C> decltype(auto) read(G g, const C& obj) {
    return std::invoke(g, obj);
}

template <class G, class S, class C, class V> void write(G g, S s, C& obj, V&& value) {
    if constexpr (std::is_null_pointer_v<S>)
        std::invoke(g, obj) = std::forward<V>(value);
    else
        std::invoke(s, obj, std::forward<V>(value));
}

template <class G, class C>
using ValueOf = std::remove_cvref_t<decltype(read(std::declval<G>(), std::declval<const C&>()))>;

template <class G, class S>
TPropInfo ordinal(const char* name, TPropKind kind, G g, S s, QStringList names = {}) {
    using C = TargetOf<G, S>;
    using V = ValueOf<G, C>;
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.Kind = kind;
    if (!names.isEmpty())
        p.Names = std::make_shared<const QStringList>(std::move(names));
    p.GetOrd = [g](const TPersistent& o) {
        return static_cast<int64_t>(read(g, static_cast<const C&>(o)));
    };
    p.SetOrd = [g, s](TPersistent& o, int64_t v) {
        write(g, s, static_cast<C&>(o), static_cast<V>(v));
    };
    return p;
}

template <class G, class S> TPropInfo floating(const char* name, TPropKind kind, G g, S s) {
    using C = TargetOf<G, S>;
    using V = ValueOf<G, C>;
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.Kind = kind;
    p.GetFloat = [g](const TPersistent& o) {
        return static_cast<double>(read(g, static_cast<const C&>(o)));
    };
    p.SetFloat = [g, s](TPersistent& o, double v) {
        write(g, s, static_cast<C&>(o), static_cast<V>(v));
    };
    return p;
}

template <class G, class S> TPropInfo text(const char* name, TPropKind kind, G g, S s) {
    using C = TargetOf<G, S>;
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.Kind = kind;
    p.GetString = [g](const TPersistent& o) { return QString(read(g, static_cast<const C&>(o))); };
    p.SetString = [g, s](TPersistent& o, const QString& v) { write(g, s, static_cast<C&>(o), v); };
    return p;
}
} // namespace detail

template <class G, class S = std::nullptr_t>
TPropInfo Integer(const char* name, G get, S set = {}) {
    return detail::ordinal(name, TPropKind::Integer, get, set);
}
template <class G, class S = std::nullptr_t> TPropInfo Int64(const char* name, G get, S set = {}) {
    return detail::ordinal(name, TPropKind::Int64, get, set);
}
template <class G, class S = std::nullptr_t>
TPropInfo Boolean(const char* name, G get, S set = {}) {
    return detail::ordinal(name, TPropKind::Boolean, get, set);
}
template <class G, class S = std::nullptr_t> TPropInfo Color(const char* name, G get, S set = {}) {
    return detail::ordinal(name, TPropKind::Color, get, set);
}
template <class G, class S = std::nullptr_t>
TPropInfo Charset(const char* name, G get, S set = {}) {
    return detail::ordinal(name, TPropKind::Charset, get, set);
}
// `names` lists the enumeration's value names by ordinal ("psSolid", "psDash" ...).
template <class G> TPropInfo Enumeration(const char* name, G get, QStringList names) {
    return detail::ordinal(name, TPropKind::Enumeration, get, nullptr, std::move(names));
}
template <class G, class S>
TPropInfo Enumeration(const char* name, G get, S set, QStringList names) {
    return detail::ordinal(name, TPropKind::Enumeration, get, set, std::move(names));
}
// `names` lists the elements by bit ("fsBold", "fsItalic" ...).
template <class G> TPropInfo Set(const char* name, G get, QStringList names) {
    return detail::ordinal(name, TPropKind::Set, get, nullptr, std::move(names));
}
template <class G, class S> TPropInfo Set(const char* name, G get, S set, QStringList names) {
    return detail::ordinal(name, TPropKind::Set, get, set, std::move(names));
}
template <class G, class S = std::nullptr_t> TPropInfo Float(const char* name, G get, S set = {}) {
    return detail::floating(name, TPropKind::Float, get, set);
}
template <class G, class S = std::nullptr_t>
TPropInfo DateTime(const char* name, G get, S set = {}) {
    return detail::floating(name, TPropKind::DateTime, get, set);
}
template <class G, class S = std::nullptr_t> TPropInfo String(const char* name, G get, S set = {}) {
    return detail::text(name, TPropKind::String, get, set);
}
template <class G, class S = std::nullptr_t>
TPropInfo WideString(const char* name, G get, S set = {}) {
    return detail::text(name, TPropKind::WideString, get, set);
}
template <class G, class S = std::nullptr_t>
TPropInfo Strings(const char* name, G get, S set = {}) {
    using C = detail::TargetOf<G, S>;
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.Kind = TPropKind::Strings;
    p.GetStrings = [get](const TPersistent& o) {
        return QStringList(detail::read(get, static_cast<const C&>(o)));
    };
    p.SetStrings = [get, set](TPersistent& o, const QStringList& v) {
        detail::write(get, set, static_cast<C&>(o), v);
    };
    return p;
}
// A nested object: a TPersistent data member, or a pointer to one (nothing is written when
// the pointer is null).
template <class G> TPropInfo Object(const char* name, G get) {
    using C = typename detail::MemberClass<G>::type;
    TPropInfo p;
    p.Name = QString::fromLatin1(name);
    p.Kind = TPropKind::Object;
    p.GetObject = [get](TPersistent& o) -> TPersistent* {
        auto&& value = std::invoke(get, static_cast<C&>(o));
        if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(value)>>)
            return value;
        else
            return &value;
    };
    return p;
}

} // namespace published

} // namespace vantu::filer
