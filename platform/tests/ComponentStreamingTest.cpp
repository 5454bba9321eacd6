#include "ComponentStreaming.h"
#include "Exception.h"
#include "NamedHandler.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace ts;

namespace {

using TNotify = std::function<void(QObject*)>;

// A component with a reference, an event, an order-sensitive setter and child components.
class TWidgetLike : public QObject {
    Q_OBJECT
public:
    explicit TWidgetLike(QObject* owner) : QObject(owner) {}
    int Width() const { return width_; }
    void SetWidth(int w) { width_ = w; log += QStringLiteral("W%1 ").arg(w); }
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& c) { caption_ = c; log += QStringLiteral("C "); }
    QObject* Buddy() const { return buddy_; }
    void SetBuddy(QObject* b) { buddy_ = b; }
    const NamedHandler<TNotify>& OnClick() const { return onClick_; }
    void SetOnClick(TNotify h, const QString& name) { onClick_ = {std::move(h), name}; }
    QString log;

private:
    int width_ = 10;
    QString caption_;
    QPointer<QObject> buddy_;
    NamedHandler<TNotify> onClick_;
};

const PublishedProperties<TWidgetLike>& Props() {
    static const PublishedProperties<TWidgetLike> p = [] {
        PublishedProperties<TWidgetLike> w("TWidgetLike");
        w.Integer("Width", &TWidgetLike::Width, &TWidgetLike::SetWidth, 10)
            .String("Caption", &TWidgetLike::Caption, &TWidgetLike::SetCaption)
            .Add(
                "Buddy",
                [](const TWidgetLike& o) -> std::optional<ResourceValue> {
                    if (!o.Buddy())
                        return std::nullopt;
                    return ResourceValue::Identifier(o.Buddy()->objectName());
                },
                [](TWidgetLike& o, const ResourceProperty& p, ReadContext& ctx) {
                    QPointer<TWidgetLike> self(&o);
                    ctx.DeferReference(p.line, ReadIdentifier(p),
                                       [self](QObject* target) { self->SetBuddy(target); });
                })
            .Event<TNotify>("OnClick", &TWidgetLike::OnClick, &TWidgetLike::SetOnClick);
        return w;
    }();
    return p;
}

void Register() {
    ComponentClass extras;
    extras.children = [](const QObject& o) {
        std::vector<const QObject*> kids;
        for (const QObject* c : o.children())
            kids.push_back(c);
        return kids;
    };
    extras.loaded = [](QObject& o) { static_cast<TWidgetLike&>(o).log += QStringLiteral("L"); };
    RegisterComponent<TWidgetLike>(Props(), extras);
}

} // namespace

TEST(ComponentStreaming, RoundTripWithChildrenReferencesAndEvents) {
    Register();
    TWidgetLike root(nullptr);
    root.setObjectName("Form1");
    root.SetCaption("Main");
    auto* child = new TWidgetLike(&root);
    child->setObjectName("Child1");
    child->SetWidth(30);
    root.SetBuddy(child); // a reference forward to a child
    root.SetOnClick([](QObject*) {}, "Form1Click");

    const QString text = WriteComponentResource(root);
    EXPECT_EQ(text, "object Form1: TWidgetLike\n"
                    "  Caption = 'Main'\n"
                    "  Buddy = Child1\n"
                    "  OnClick = Form1Click\n"
                    "  object Child1: TWidgetLike\n"
                    "    Width = 30\n"
                    "  end\n"
                    "end\n");

    int clicks = 0;
    ReadContext ctx;
    ctx.AddHandler("Form1Click", TNotify([&clicks](QObject*) { ++clicks; }));
    auto read = ReadComponentResource(text, ctx);
    auto* form = qobject_cast<TWidgetLike*>(read.get());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Buddy(), form->findChild<QObject*>("Child1"));
    form->OnClick().handler(form);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form->log, "C L") << "setters run in stored order, Loaded after the references";
    EXPECT_EQ(WriteComponentResource(*form), text);
}

TEST(ComponentStreaming, ErrorsNameTheLine) {
    Register();
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"object A: TNothing\nend\n", "Line 1: unknown class TNothing"},
        {"object A: TWidgetLike\n  Height = 5\nend\n", "Line 2: unknown property Height of TWidgetLike"},
        {"object A: TWidgetLike\n  Width = 'wide'\nend\n", "Line 2: expected an integer for Width"},
        {"object A: TWidgetLike\n  Width = 4294967306\nend\n",
         "Line 2: 4294967306 is out of range for Width (-2147483648 to 2147483647)"},
        {"object A: TWidgetLike\n  Width = -2147483649\nend\n",
         "Line 2: -2147483649 is out of range for Width (-2147483648 to 2147483647)"},
        {"object A: TWidgetLike\n  Buddy = Nobody\nend\n", "Line 2: unknown component Nobody"},
        {"object A: TWidgetLike\n  OnClick = Missing\nend\n", "Line 2: unknown handler Missing for OnClick"},
    };
    for (const auto& c : cases) {
        ReadContext ctx;
        try {
            ReadComponentResource(c.text, ctx);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message);
        }
    }
}

#include "ComponentStreamingTest.moc"
