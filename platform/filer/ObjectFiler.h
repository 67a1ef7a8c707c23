#pragma once

#include "platform/filer/Filer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

// Component records of Qt objects: a form and the controls on it written to and read from the
// binary component stream, so that form files hold what the form's own classes publish.
//
// What a class publishes are its Q_PROPERTYs whose names start with a capital letter, named as
// form files name them (Qt's own properties start in lower case and are never written):
//
//   class TButton : public QPushButton {
//       Q_OBJECT
//       Q_PROPERTY(int Left READ Left WRITE SetLeft)
//       Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
//       Q_PROPERTY(vantu::filer::TMethodName OnClick MEMBER m_onClick)
//       ...
//   };
//   RegisterObjectClass<TButton, QWidget>();
//
// A property is written when it differs from its value on a new object of the class, in the
// order the class declares them (base classes first). Values by type: bool, the integers,
// double (extended), float (single), QString (8-bit text, or wide text beyond Windows-1252),
// QStringList ("Name.Strings" list), QByteArray (binary), Q_ENUM (identifier), Q_FLAG (set),
// `TColorValue` (colour name or number), `TCharsetValue` (character set name or number),
// `TMethodName` (event: the method's name), and QObject*: an object the holder owns is written
// as nested names ("Font.Style"), any other one as a reference by its name, qualified by its
// owner's name when it lies outside the record ("frmContainer.popupSetup"). Children follow their
// parent's properties, nested in its record: the QObject children of a registered class, in child
// order. A non-visual object keeps its place on the design surface as "Left" and "Top". A class
// that declares `Q_INVOKABLE void Loaded()` has it called once its record, children included,
// has been read.
namespace vantu::filer {

// The name of the method an event calls; empty when none.
struct TMethodName {
    QString Name;
    friend bool operator==(const TMethodName&, const TMethodName&) = default;
};

// A colour as 0x00BBGGRR or a system colour; written by its name where it has one.
struct TColorValue {
    int32_t Value = 0;
    friend bool operator==(const TColorValue&, const TColorValue&) = default;
};

// A font's character set; written by its name where it has one ("DEFAULT_CHARSET").
struct TCharsetValue {
    int32_t Value = 1;
    friend bool operator==(const TCharsetValue&, const TCharsetValue&) = default;
};

// The class name a stream holds for a Qt class: its own name, without namespaces.
QString StreamClassName(const QMetaObject& meta);

using TObjectFactory = std::function<QObject*(QObject* parent)>;
// Registers a class that records may create by name (matched without regard to case).
void RegisterObjectClass(const QMetaObject& meta, TObjectFactory factory);
// `P` is the parent type the constructor takes: QWidget for controls.
template <class C, class P = QObject> void RegisterObjectClass() {
    RegisterObjectClass(C::staticMetaObject,
                        [](QObject* parent) -> QObject* { return new C(static_cast<P*>(parent)); });
}
void UnRegisterObjectClass(const QMetaObject& meta);
bool IsObjectClassRegistered(const QMetaObject& meta);

// The dynamic property that holds a non-visual object's place (Top shl 16 + Left).
inline constexpr char kDesignInfo[] = "designInfo";

// True on an object while a reader fills it (from its creation until its record is read), so
// that property setters can tell a stored value from a user's change.
inline constexpr char kLoading[] = "filerLoading";
bool IsLoading(const QObject* object);

// Class information naming, comma-separated, the properties that have no default: they are
// written whatever their value (strings and lists when not empty), as the classes' own
// streaming does for properties that declare none.
inline constexpr char kNoDefault[] = "NoDefault";

// Writes records of Qt objects.
class TObjectWriter {
public:
    TObjectWriter();
    ~TObjectWriter();

    // Objects left out with everything inside them (a designer, its handles and icons).
    std::function<bool(const QObject*)> Skip;
    // The object whose tree holds the references written by their names alone; the root of
    // the record when none.
    const QObject* ReferenceRoot = nullptr;

    // "TPF0" and the record of `root` with its children; references are written by name.
    QByteArray WriteRoot(QObject& root);

private:
    void writeObject(TWriter& w, QObject& object, int depth);
    void writeProperties(TWriter& w, QObject& object, const QObject* defaults,
                         const QString& prefix, int depth);
    bool writeValue(TWriter& w, const QString& name, const QMetaProperty& prop,
                    const QVariant& value);
    bool isChild(const QObject* object) const;
    const QObject* defaultsOf(const QMetaObject& meta);

    QString referenceName(const QObject& target) const;

    std::map<const QMetaObject*, std::unique_ptr<QObject>> m_defaults;
    const QObject* m_root = nullptr;
};

// Reads records into Qt objects. A descendant adapts the names the objects get and decides on
// errors in single properties.
class TObjectReader {
public:
    explicit TObjectReader(QByteArray binary);
    virtual ~TObjectReader();

    // Nesting of records read.
    int MaxDepth = 64;

    // Reads "TPF0" and a record into `root`: its properties, and its children created in it.
    void ReadRootInto(QObject& root);
    // Reads "TPF0" and the record of one object, created under `parent`; references are looked
    // up within `root`. EClassNotFound for a class never registered.
    QObject* ReadComponent(QObject* parent, QObject& root);
    bool AtEnd() const { return m_source.Remaining() == 0; }
    QObject* Root() const { return m_root; }

protected:
    // The name the object read gets; `name` holds the stored one.
    virtual void SetName(QObject* component, QString& name) {}
    // A property that could not be read: true skips it and reading goes on.
    virtual bool Error(const QString& message) { return false; }
    // Every stored property and child of the object has been read.
    virtual void Loaded(QObject* component) {}

private:
    QObject* readObject(QObject* parent, QObject* into, int depth);
    void readProperty(QObject& object);
    void readValue(QObject& object, const QMetaProperty& prop, const QString& path);
    void fixUp();
    void loadedHook(QObject& object);

    TByteArraySource m_source;
    TReader m_reader;
    QObject* m_root = nullptr;
    struct TFixup {
        QPointer<QObject> Object;
        QByteArray Property;
        QString Name;
    };
    std::vector<TFixup> m_fixups;
    std::vector<QPointer<QObject>> m_created;
    // Per class, its Loaded() method; -1 for none.
    QHash<const QMetaObject*, int> m_loadedMethods;
};

} // namespace vantu::filer

Q_DECLARE_METATYPE(vantu::filer::TMethodName)
Q_DECLARE_METATYPE(vantu::filer::TColorValue)
Q_DECLARE_METATYPE(vantu::filer::TCharsetValue)
