// Records of Qt objects: what a class publishes through its capitalised Q_PROPERTYs is written
// when it differs from a new object's value, read back through the same properties, with the
// children nested in their parent's record.

#include "platform/filer/ObjectFiler.h"
#include "platform/filer/ObjectText.h"

#include <QObject>
#include <QVariant>

#include <gtest/gtest.h>

using namespace vantu::filer;

namespace objsample {

// Reached through the Font property of TSampleControl and never registered itself. Its properties
// go into the owner's record under a dotted name, such as Font.Size.
class TSampleFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(int Size MEMBER Size)
public:
    using QObject::QObject;
    // A font left as created adds nothing to the record; the tests change only Size and expect
    // Name to be still Tahoma after reading.
    QString Name = QStringLiteral("Tahoma");
    int Size = 8;
};

// Publishes one property for each kind of value the filer handles: numbers, text, lists, bytes, an
// enumeration, a set, a colour, a method name, an object of its own and a reference to another
// object.
class TSampleControl : public QObject {
    Q_OBJECT
public:
    // Q_ENUM puts the value names into the meta-object, which is how alClient can stand in the
    // record as a name.
    enum TAlign { alNone, alTop, alClient };
    Q_ENUM(TAlign)
    enum TAnchor { akLeft = 1, akTop = 2, akRight = 4 };
    // The anchors are separate bits, so a combination is written as a set of names: akLeft |
    // akRight is 1 | 4 = 5 and reads [akLeft, akRight].
    Q_DECLARE_FLAGS(TAnchors, TAnchor)
    Q_FLAG(TAnchors)

private:
    // The properties appear in the expected text in the order of these declarations, so moving one
    // changes the text and the bytes.
    Q_PROPERTY(int Left MEMBER Left)
    Q_PROPERTY(qint64 Big MEMBER Big)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(double Ratio MEMBER Ratio)
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(QStringList Items MEMBER Items)
    Q_PROPERTY(QByteArray Data MEMBER Data)
    Q_PROPERTY(TAlign Align MEMBER Align)
    Q_PROPERTY(TAnchors Anchors READ anchors WRITE setAnchors)
    Q_PROPERTY(vantu::filer::TColorValue Color MEMBER Color)
    Q_PROPERTY(vantu::filer::TMethodName OnClick MEMBER OnClick)
    Q_PROPERTY(objsample::TSampleFont* Font READ Font)
    Q_PROPERTY(QObject* FocusControl MEMBER FocusControl)
    Q_PROPERTY(int hidden MEMBER hidden) // lower case: Qt's kind of property, never written

public:
    // The font is made a child of the control and is deleted with it. It therefore counts in
    // children(), and a control without any other child has one.
    explicit TSampleControl(QObject* parent = nullptr) : QObject(parent) {
        m_font = new TSampleFont(this);
    }
    // There is no setter, so reading changes the existing font in place and leaves alone what the
    // record does not mention.
    TSampleFont* Font() const { return m_font; }
    TAnchors anchors() const { return Anchors; }
    void setAnchors(TAnchors a) { Anchors = a; }

    int Left = 0;
    qint64 Big = 0;
    // Starts as true, so that the value worth writing is False.
    bool Visible = true;
    double Ratio = 0;
    QString Caption;
    QStringList Items;
    QByteArray Data;
    TAlign Align = alNone;
    // Starts as 1 | 2 = 3; a set is written only when it differs from that.
    TAnchors Anchors = TAnchors(akLeft | akTop);
    // The top bit is set, so the cast turns the value into a negative 32-bit number.
    TColorValue Color{int32_t(0x8000000F)};
    TMethodName OnClick;
    // A plain reference that owns nothing. It is written as the name of the object and looked up
    // again by that name.
    QObject* FocusControl = nullptr;
    // The tests give it 5 before writing and expect 0 in the copy, which shows that the value did
    // not travel.
    int hidden = 0;

private:
    TSampleFont* m_font;
};

// A non-visual object: its place on the design surface goes with it.
class TSampleTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Interval MEMBER Interval)
public:
    using QObject::QObject;
    // The tests leave this at its starting value, so the timer's record holds only its place.
    int Interval = 1000;
};

// Told once its record is read: it sees its children and no longer counts as being read.
class TSampleLoaded : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Left MEMBER Left)
public:
    using QObject::QObject;
    // Q_INVOKABLE enters the method in the meta-object, where it can be called by name without a
    // common base class. It notes what holds at the moment of the call, because afterwards the
    // test could no longer tell whether the children came before or after it.
    Q_INVOKABLE void Loaded() {
        ++Calls;
        ChildrenSeen = int(children().size());
        LoadingSeen = IsLoading(this);
    }
    int Left = 0;
    int Calls = 0;
    // This and LoadingSeen start with values the tests do not accept, so a call that never came
    // cannot pass for a good one.
    int ChildrenSeen = -1;
    bool LoadingSeen = true;
};

// Not registered: never written, never created.
class TUnregistered : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Left MEMBER Left)
public:
    using QObject::QObject;
    int Left = 0;
};

} // namespace objsample

using namespace objsample;

namespace {

// Registers the classes for as long as it lives and takes them back in its destructor, so one
// test's registrations do not reach the next. TSampleFont and TUnregistered are left out: the
// first travels inside its owner, the second has to be unknown.
class Registered {
public:
    Registered() {
        RegisterObjectClass<TSampleControl>();
        RegisterObjectClass<TSampleTimer>();
    }
    ~Registered() {
        UnRegisterObjectClass(TSampleControl::staticMetaObject);
        UnRegisterObjectClass(TSampleTimer::staticMetaObject);
    }
};

// Reduces line ends to a bare newline to match the expected texts below.
QByteArray textOf(const QByteArray& binary) {
    return ObjectBinaryToText(binary).replace("\r\n", "\n");
}

// Gives each test a fresh tree: Form1 holds Panel1, an unregistered object and Timer1, and Panel1
// holds Button1. The objects made with new belong to their parents and go when m_root does.
class ObjectFilerTest : public ::testing::Test {
protected:
    ObjectFilerTest() {
        m_root.setObjectName(QStringLiteral("Form1"));
        m_root.Caption = QStringLiteral("Main");
        auto* panel = new TSampleControl(&m_root);
        panel->setObjectName(QStringLiteral("Panel1"));
        panel->Left = -20;
        panel->Big = int64_t(1) << 40;
        panel->Visible = false;
        panel->Ratio = 0.5;
        panel->Items = {QStringLiteral("one"), QString::fromUtf8("\u0416")};
        panel->Data = QByteArray("\x01\x02", 2);
        panel->Align = TSampleControl::alClient;
        // Drops akTop from the starting set and adds akRight, so both a removed and an added
        // member have to come through.
        panel->Anchors = TSampleControl::TAnchors(TSampleControl::akLeft | TSampleControl::akRight);
        panel->Color = TColorValue{0x00FF00};
        panel->OnClick = TMethodName{QStringLiteral("PanelClick")};
        panel->Font()->Size = 12;
        panel->hidden = 5;
        auto* inner = new TSampleControl(panel);
        inner->setObjectName(QStringLiteral("Button1"));
        inner->Caption = QString::fromUtf8("caf\u00e9");
        // A colour without a name in the text: 0x123456 is written as 1193046, while the panel's
        // 0x00FF00 is written as clLime.
        inner->Color = TColorValue{0x123456};
        // The root's properties stand before its children in the record, so a reader meets this
        // name before Button1 exists.
        m_root.FocusControl = inner;
        new TUnregistered(&m_root);
        auto* timer = new TSampleTimer(&m_root);
        timer->setObjectName(QStringLiteral("Timer1"));
        // The place is packed into one number, top in the upper 16 bits and left in the lower: (40
        // << 16) | 24 is 2621464 and is written as Left = 24 and Top = 40.
        timer->setProperty(kDesignInfo, (40u << 16) | 24u);
    }

    // Declared before m_root so that it is destroyed after it: the classes stay registered as long
    // as the tree exists.
    Registered m_registered;
    TSampleControl m_root;
};

// Pins the whole text of the tree. The unregistered child leaves no trace, and neither do the
// panel's hidden value and the font's unchanged name.
TEST_F(ObjectFilerTest, WritesWhatDiffersFromANewObjectWithChildrenNested) {
    TObjectWriter writer;
    EXPECT_EQ(textOf(writer.WriteRoot(m_root)).toStdString(), "object Form1: TSampleControl\n"
                                                              "  Caption = 'Main'\n"
                                                              "  FocusControl = Button1\n"
                                                              "  object Panel1: TSampleControl\n"
                                                              "    Left = -20\n"
                                                              "    Big = 1099511627776\n"
                                                              "    Visible = False\n"
                                                              "    Ratio = 0.5\n"
                                                              "    Items.Strings = (\n"
                                                              "      'one'\n"
                                                              "      #1046)\n"
                                                              "    Data = {\n"
                                                              "      0102}\n"
                                                              "    Align = alClient\n"
                                                              "    Anchors = [akLeft, akRight]\n"
                                                              "    Color = clLime\n"
                                                              "    OnClick = PanelClick\n"
                                                              "    Font.Size = 12\n"
                                                              "    object Button1: TSampleControl\n"
                                                              "      Caption = 'caf'#233\n"
                                                              "      Color = 1193046\n"
                                                              "    end\n"
                                                              "  end\n"
                                                              "  object Timer1: TSampleTimer\n"
                                                              "    Left = 24\n"
                                                              "    Top = 40\n"
                                                              "  end\n"
                                                              "end\n");
    // A skipped object goes with everything inside it.
    writer.Skip = [](const QObject* o) { return o->objectName() == QLatin1String("Panel1"); };
    // The same writer is used again, now with the filter set.
    const QByteArray text = textOf(writer.WriteRoot(m_root));
    EXPECT_FALSE(text.contains("Panel1"));
    // Looks for the name with its colon, which only an object's heading has: the root still refers
    // to Button1 through FocusControl, and that mention is not what is checked.
    EXPECT_FALSE(text.contains("Button1: "));
}

// Writes the tree, reads it into a root the caller made, and checks each value that was set. The
// name of the new root comes from the record too.
TEST_F(ObjectFilerTest, ReadsTheRecordBackIntoARoot) {
    const QByteArray binary = TObjectWriter().WriteRoot(m_root);
    TSampleControl root;
    TObjectReader reader(binary);
    reader.ReadRootInto(root);
    EXPECT_EQ(root.objectName(), "Form1");
    EXPECT_EQ(root.Caption, "Main");
    auto* panel = root.findChild<TSampleControl*>(QStringLiteral("Panel1"));
    ASSERT_TRUE(panel);
    // findChild searches all levels, so the parent is checked separately to prove the nesting.
    EXPECT_EQ(panel->parent(), &root);
    EXPECT_EQ(panel->Left, -20);
    EXPECT_EQ(panel->Big, int64_t(1) << 40);
    EXPECT_FALSE(panel->Visible);
    EXPECT_EQ(panel->Ratio, 0.5);
    EXPECT_EQ(panel->Items, (QStringList{"one", QString::fromUtf8("\u0416")}));
    EXPECT_EQ(panel->Data, QByteArray("\x01\x02", 2));
    EXPECT_EQ(panel->Align, TSampleControl::alClient);
    EXPECT_EQ(int(panel->Anchors), TSampleControl::akLeft | TSampleControl::akRight);
    EXPECT_EQ(panel->Color.Value, 0x00FF00);
    EXPECT_EQ(panel->OnClick.Name, "PanelClick");
    EXPECT_EQ(panel->Font()->Size, 12);
    EXPECT_EQ(panel->Font()->Name, "Tahoma");
    EXPECT_EQ(panel->hidden, 0);
    auto* button = panel->findChild<TSampleControl*>(QStringLiteral("Button1"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->Caption, QString::fromUtf8("caf\u00e9"));
    EXPECT_EQ(root.FocusControl, button); // the reference is resolved once everything is read
    auto* timer = root.findChild<TSampleTimer*>(QStringLiteral("Timer1"));
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->property(kDesignInfo).toUInt(), (40u << 16) | 24u);
    // Written again, the copy gives the same bytes.
    EXPECT_EQ(TObjectWriter().WriteRoot(root).toHex().toStdString(), binary.toHex().toStdString());
}

// Overrides the reader's two hooks. SetName may change a name before the object gets it, and the
// result of Error decides what a faulty property does: true skips it and reading goes on, false
// ends reading with an EReadError.
class RenamingReader : public TObjectReader {
public:
    using TObjectReader::TObjectReader;
    bool handle = true;
    QStringList errors;

protected:
    void SetName(QObject* component, QString& name) override {
        // An object without a name stays without one instead of being called _x.
        if (!name.isEmpty())
            name += QLatin1String("_x");
    }
    bool Error(const QString& message) override {
        // Messages are kept in the order they come, so a test can check both their number and
        // their text.
        errors << message;
        return handle;
    }
};

TEST_F(ObjectFilerTest, HooksNameTheObjectsAndSkipFaultyProperties) {
    // Four properties are faulty: Nothing does not exist, alSideways is no value of TAlign, 3 is
    // no boolean, and Font.Missing names nothing in the font. The last one holds a list, which has
    // to be skipped whole; Caption after it shows that the reader is still in step.
    const QByteArray binary = ObjectTextToBinary("object Panel9: TSampleControl\n"
                                                 "  Left = 5\n"
                                                 "  Nothing = 'x'\n"
                                                 "  Align = alSideways\n"
                                                 "  Visible = 3\n"
                                                 "  Font.Missing = (1 2)\n"
                                                 "  Caption = 'after'\n"
                                                 "  object Inner: TSampleControl\n"
                                                 "  end\n"
                                                 "end");
    TSampleControl parent;
    RenamingReader reader(binary);
    auto* read = qobject_cast<TSampleControl*>(reader.ReadComponent(&parent, parent));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->objectName(), "Panel9_x");
    EXPECT_EQ(read->parent(), &parent);
    EXPECT_EQ(read->Left, 5);
    EXPECT_EQ(read->Caption, "after");
    // The refused value leaves the property as the constructor set it.
    EXPECT_TRUE(read->Visible);
    // The naming hook is applied to nested objects as well as to the outermost one.
    EXPECT_TRUE(read->findChild<QObject*>(QStringLiteral("Inner_x")));
    EXPECT_EQ(reader.errors.size(), 4) << reader.errors.join('\n').toStdString();
    EXPECT_EQ(reader.errors.value(0), "Property Nothing does not exist");

    // Not handled, the first error ends reading, and what the record had made is gone.
    TSampleControl other;
    // A new reader starts again at the beginning of the same bytes.
    RenamingReader strict(binary);
    strict.handle = false;
    EXPECT_THROW(strict.ReadComponent(&other, other), EReadError);
    EXPECT_TRUE(other.children().size() == 1); // only its own font
}

// Checks the call to Loaded for an outer object, a nested one and a root supplied by the caller.
// Counting the calls catches a second one as well as a missing one.
TEST_F(ObjectFilerTest, AClassIsToldOnceItsRecordIsRead) {
    // The fixture does not register this class, because only this test needs it.
    RegisterObjectClass<TSampleLoaded>();
    const QByteArray binary = ObjectTextToBinary("object A: TSampleLoaded\n"
                                                 "  Left = 3\n"
                                                 "  object B: TSampleLoaded\n"
                                                 "  end\n"
                                                 "  object C: TSampleControl\n"
                                                 "  end\n"
                                                 "end");
    TSampleControl parent;
    TObjectReader reader(binary);
    auto* read = qobject_cast<TSampleLoaded*>(reader.ReadComponent(&parent, parent));
    ASSERT_TRUE(read);
    EXPECT_EQ(1, read->Calls);
    // B and C; this class makes no font, so its children are just those of the record. Seeing both
    // means the call came after the nested objects were made.
    EXPECT_EQ(2, read->ChildrenSeen);
    EXPECT_FALSE(read->LoadingSeen);
    auto* inner = read->findChild<TSampleLoaded*>(QStringLiteral("B"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(1, inner->Calls);
    // A root that the reader did not create is told in the same way.
    TSampleLoaded root;
    TObjectReader(binary).ReadRootInto(root);
    EXPECT_EQ(1, root.Calls);
    EXPECT_EQ(2, root.ChildrenSeen);
    UnRegisterObjectClass(TSampleLoaded::staticMetaObject);
}

TEST_F(ObjectFilerTest, CreatesOnlyRegisteredClasses) {
    // The outer class is known and the inner one is not, so the failure comes when A has already
    // been started.
    const QByteArray binary = ObjectTextToBinary("object A: TSampleControl\n"
                                                 "  object B: TUnregistered\n"
                                                 "  end\n"
                                                 "end");
    TSampleControl parent;
    TObjectReader reader(binary);
    EXPECT_THROW(reader.ReadComponent(&parent, parent), EClassNotFound);
    // The exception leaves nothing behind: A is gone although its own class was fine.
    EXPECT_FALSE(parent.findChild<QObject*>(QStringLiteral("A")));
}

// Builds 80 objects, each inside the one before: 80 openings followed by 80 ends.
TEST_F(ObjectFilerTest, RefusesRecordsNestedTooDeep) {
    QByteArray text;
    for (int i = 0; i < 80; ++i)
        text += "object A" + QByteArray::number(i) + ": TSampleControl\n";
    text += QByteArray("end\n").repeated(80);
    TObjectTextLimits limits;
    // Lets the text converter accept all 80 levels, so that the refusal below comes from the
    // object reader and not from the conversion.
    limits.MaxDepth = 100;
    const QByteArray binary = ObjectTextToBinary(text, limits);
    TSampleControl parent;
    TObjectReader reader(binary);
    EXPECT_THROW(reader.ReadComponent(&parent, parent), EReadError);
}

} // namespace

#include "ObjectFilerTest.moc"
