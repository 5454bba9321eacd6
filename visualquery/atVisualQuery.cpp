#include "atVisualQuery.h"

#include "ImageList.h"
#include "VisualQueryImages.h"
#include "atDatabase.h"
#include "atParamTreeView.h"

#include <QAction>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTimer>

TatVisualQuery::TatVisualQuery(QWidget* parent)
    : QFrame(parent), defs_(std::make_unique<TatMetaSqlDefs>(this)),
      color_(palette().color(QPalette::Base)), editorColor_(palette().color(QPalette::Base)),
      syntaxConf_(std::make_unique<TSQLSyntaxConf>()),
      selectionColor_(palette().color(QPalette::Highlight)),
      selectionFontColor_(palette().color(QPalette::HighlightedText)),
      editor_(std::make_unique<TatQueryEditor>(*this)) {
    options_.fill(kDefaultClauseOptions);
    editor_->OnChanged = [this](ts::TPersistent*) { EditorChanged(); };
    undoAction_ = new QAction(this);
    undoAction_->setObjectName(QStringLiteral("UndoAction"));
    undoAction_->setShortcut(QKeySequence::Undo);
    redoAction_ = new QAction(this);
    redoAction_->setObjectName(QStringLiteral("RedoAction"));
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                               QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {undoAction_, redoAction_}) {
        // The keys act while the focus is in the builder; other pages keep their own.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(undoAction_, &QAction::triggered, this, &TatVisualQuery::Undo);
    connect(redoAction_, &QAction::triggered, this, &TatVisualQuery::Redo);
    UpdateHistoryActions();
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    resize(width(), resizeHeight_);
    syntaxConf_->SetOnChange([this](TSQLSyntaxConf& conf) {
        ForEachOwnedModel([&conf](TatMetaSQL& m) { m.SetSyntaxConf(conf); }, false);
    });
}

TatVisualQuery::~TatVisualQuery() {
    current_ = nullptr;
    defs_->Clear();
}

void TatVisualQuery::CreateInnerParts() {
    if (tree_)
        return;
    {
        QScopedValueRollback guard(layoutGuard_, true);
        CreateParts();
    }
    RefreshAll(true);
}

void TatVisualQuery::CreateParts() {
    images_ = new ts::ImageList(this);
    for (const QPixmap& image : VisualQueryStateImages())
        images_->Add(image);

    topPanel_ = new QWidget(this);
    topPanel_->setObjectName(QStringLiteral("TopPanel"));
    topPanel_->setAutoFillBackground(true);

    tree_ = new TatParamTreeView(topPanel_);
    tree_->setObjectName(QStringLiteral("TreeView"));
    tree_->setFrameShape(QFrame::NoFrame);
    tree_->setAutoExpandDelay(-1);
    tree_->setRootIsDecorated(false);
    tree_->SetShowButtons(false);
    tree_->setExpandsOnDoubleClick(false); // rows open by the accordion
    tree_->setIndentation(16);
    tree_->setFont(font());
    tree_->SetShowSelection(true);
    tree_->SetHover(false);
    tree_->SetEditAutoSize(true); // a value typed into a sentence shows whole as it grows
    tree_->SetSelectionColor(selectionColor_);
    tree_->SetSelectionFontColor(selectionFontColor_);
    tree_->SetItemHeight(itemHeight_);
    tree_->SetStateImages(images_);
    tree_->SetHTMLImages(images_);
    tree_->OnParamPopup = [this](TatParamTreeView*, QTreeWidgetItem* node, const QString& href,
                                 QStringList& values, bool& doPopup) {
        FillLinkList(node, href, values, doPopup);
    };
    AttachTreeHandlers();

    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("PopupMenu"));

    applyTimer_ = new QTimer(this);
    applyTimer_->setObjectName(QStringLiteral("ApplyTimer"));
    applyTimer_->setSingleShot(true);
    applyTimer_->setInterval(kApplyDelayMs);
    connect(applyTimer_, &QTimer::timeout, this, &TatVisualQuery::ApplyTimerElapsed);

    paramPanel_ = new QWidget(this);
    paramPanel_->setObjectName(QStringLiteral("ParamEditorPanel"));
    paramPanel_->setAutoFillBackground(true);
    paramPanel_->setGeometry(0, 0, 0, 0);

    SetColor(color_);
    topPanel_->show();
    paramPanel_->show();
}

void TatVisualQuery::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    CreateInnerParts();
}

void TatVisualQuery::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (!loading_ && !layoutGuard_ && ShowingWithWindow()) {
        resizeHeight_ = height();
        UpdateLayout();
    }
}

bool TatVisualQuery::ShowingWithWindow() const { return tree_ && isVisible(); }

void TatVisualQuery::ApplyTimerElapsed() {
    applyTimer_->stop();
    // An action's dialog, a pick list and the Include menu offer the model's items: the apply
    // waits for them to close.
    if (editor_->InAction() || tree_->Editing() || popupMenu_->isVisible()) {
        applyTimer_->start();
        return;
    }
    if (!tree_->Dragging())
        ApplyChanges();
}

void TatVisualQuery::EditorChanged() {
    // A menu drawn from the model before the change must not offer what may be gone.
    if (popupMenu_ && popupMenu_->isVisible())
        popupMenu_->close();
    UpdateHistoryActions();
}

void TatVisualQuery::UpdateHistoryActions() {
    const QString undo = current_ ? editor_->UndoName() : QString();
    const QString redo = current_ ? editor_->RedoName() : QString();
    // Action names are data: an ampersand in them is no accelerator.
    const auto caption = [](const QString& verb, QString name) {
        return name.isEmpty() ? verb : verb + u' ' + name.replace(u'&', QStringLiteral("&&"));
    };
    undoAction_->setText(caption(QStringLiteral("&Undo"), undo));
    undoAction_->setEnabled(!undo.isEmpty());
    redoAction_->setText(caption(QStringLiteral("&Redo"), redo));
    redoAction_->setEnabled(!redo.isEmpty());
}

void TatVisualQuery::ClearHistory() {
    editor_->ClearHistory();
    UpdateHistoryActions();
}

void TatVisualQuery::Undo() {
    if ((tree_ && tree_->Editing()) || !editor_->Undo())
        return;
    ShowHistoryStep();
}

void TatVisualQuery::Redo() {
    if ((tree_ && tree_->Editing()) || !editor_->Redo())
        return;
    ShowHistoryStep();
}

void TatVisualQuery::ShowHistoryStep() {
    RefreshAll(false);
    // As after a change by hand, a query with an incomplete item is not run: the dataset keeps
    // the rows of the last complete one.
    if (!editor_->FindUndefinedItem())
        ScheduleApply();
    else if (applyTimer_)
        applyTimer_->stop();
}

// Settings.

void TatVisualQuery::SetOptionsFor(TQuerySection section, TClauseOptions value) {
    options_[section] = value;
    if (!loading_ && ShowingWithWindow() && !layoutGuard_)
        RefreshAll(false);
}

void TatVisualQuery::SetShowQueryTitle(bool value) {
    showQueryTitle_ = value;
    if (!loading_ && ShowingWithWindow() && !layoutGuard_)
        RefreshAll(false);
}

void TatVisualQuery::SetEditQueryTitle(bool value) {
    editQueryTitle_ = value;
    if (!loading_ && ShowingWithWindow() && !layoutGuard_)
        RefreshAll(false);
}

void TatVisualQuery::SetColor(const QColor& value) {
    color_ = value;
    if (!loading_ && ShowingWithWindow())
        ApplyParamEditors();
    for (QWidget* w : {static_cast<QWidget*>(this), topPanel_, paramPanel_,
                       static_cast<QWidget*>(tree_)}) {
        if (!w)
            continue;
        QPalette p = w->palette();
        p.setColor(QPalette::Window, value);
        p.setColor(QPalette::Base, value);
        w->setPalette(p);
    }
}

void TatVisualQuery::SetEditorColor(const QColor& value) {
    editorColor_ = value;
    if (!loading_ && ShowingWithWindow())
        ApplyParamEditors();
}

void TatVisualQuery::SetAutoAdjustHeight(bool value) {
    autoAdjustHeight_ = value;
    if (value && !loading_ && ShowingWithWindow())
        UpdateLayout();
}

void TatVisualQuery::SetAutoGrouping(bool value) {
    autoGrouping_ = value;
    if (value && CurrentMetaSqlDef()->MetaSql()->UpdateGroupFields())
        EditorChanged();
}

void TatVisualQuery::SetAutoQueryOpen(bool value) {
    autoQueryOpen_ = value;
    if (value)
        ApplyChanges();
}

void TatVisualQuery::SetParamEditorsReadOnly(bool value) {
    paramEditorsReadOnly_ = value;
    UpdateLayout();
}

void TatVisualQuery::SetShowParamEditors(bool value) {
    showParamEditors_ = value;
    UpdateLayout();
}

void TatVisualQuery::SetDatabase(TatDatabase* value) {
    schema_.SetDatabase(value);
    ClearHistory();
}

void TatVisualQuery::SetSQLSyntax(TatSQLSyntax value) {
    if (value == sqlSyntax_)
        return;
    sqlSyntax_ = value;
    syntaxConf_->ApplySyntax(value);
    ForEachOwnedModel([value](TatMetaSQL& m) { m.SetSQLSyntax(value); }, true);
}

void TatVisualQuery::SetSyntaxConf(const TSQLSyntaxConf& value) {
    syntaxConf_->Assign(value);
    ForEachOwnedModel([this](TatMetaSQL& m) { m.SetSyntaxConf(*syntaxConf_); }, false);
}

void TatVisualQuery::SetQualifiedFieldAliases(bool value) {
    qualifiedFieldAliases_ = value;
    if (!loading_)
        ForEachOwnedModel([value](TatMetaSQL& m) { m.SQLFields().SetQualifiedFieldAliases(value); },
                          true);
}

void TatVisualQuery::SetFieldAliasSeparator(const QString& value) {
    fieldAliasSeparator_ = value;
    if (!loading_)
        ForEachOwnedModel([&value](TatMetaSQL& m) { m.SQLFields().SetFieldAliasSeparator(value); },
                          true);
}

void TatVisualQuery::SetSelectionColor(const QColor& value) {
    selectionColor_ = value;
    if (tree_)
        tree_->SetSelectionColor(value);
}

void TatVisualQuery::SetSelectionFontColor(const QColor& value) {
    selectionFontColor_ = value;
    if (tree_)
        tree_->SetSelectionFontColor(value);
}

void TatVisualQuery::SetItemHeight(int value) {
    itemHeight_ = value;
    if (tree_)
        tree_->SetItemHeight(value);
}

void TatVisualQuery::ForEachOwnedModel(const std::function<void(TatMetaSQL&)>& apply,
                                       bool createMissing) {
    // While loading, the models come from the resource.
    createMissing = createMissing && !loading_;
    for (TatMetaSqlDef& def : *defs_) {
        if (TatMetaSQL* model = createMissing ? def.MetaSql() : def.ExistingMetaSql())
            apply(*model);
        for (TatParamDef& param : def.ParamDefs()) {
            if (param.ParamType() != ptDistinctList && param.ParamType() != ptQueryList)
                continue;
            // The SQL-syntax change creates missing list models; the others reach existing ones.
            if (TatMetaSQL* list = createMissing ? param.MetaSql() : param.ExistingMetaSql())
                apply(*list);
        }
    }
}

void TatVisualQuery::ConfigureModel(TatMetaSQL& model) const {
    model.SQLFields().SetQualifiedFieldAliases(qualifiedFieldAliases_);
    model.SQLFields().SetFieldAliasSeparator(fieldAliasSeparator_);
    model.SetSQLSyntax(sqlSyntax_);
    model.SetSyntaxConf(*syntaxConf_);
}

TatInternalMetaSql* TatVisualQuery::CreateDefinitionModel() {
    auto* model = new TatInternalMetaSql(this);
    int named = 0;
    for (const TatMetaSQL* m : findChildren<TatMetaSQL*>(Qt::FindDirectChildrenOnly))
        named += m != model && !m->objectName().isEmpty() ? 1 : 0;
    const auto taken = [this, model](const QString& name) {
        for (const QObject* o : children()) {
            if (o != model && o->objectName() == name)
                return true;
        }
        return false;
    };
    int n = named + 1;
    while (taken(QStringLiteral("MetaSql%1").arg(n)))
        ++n;
    model->setObjectName(QStringLiteral("MetaSql%1").arg(n));
    ConfigureModel(*model);
    return model;
}

TatInternalMetaSql* TatVisualQuery::CreateListQueryModel() {
    auto* model = new TatInternalMetaSql(this);
    ConfigureModel(*model);
    return model;
}

TatMetaSQL* TatVisualQuery::FindStoredModel(const QString& name) const {
    return findChild<TatMetaSQL*>(name, Qt::FindDirectChildrenOnly);
}

// Definitions.

void TatVisualQuery::DefinitionLeaving(const TatMetaSqlDef& def) {
    if (current_ == &def)
        current_ = nullptr;
}

TatMetaSqlDef* TatVisualQuery::CurrentMetaSqlDef() {
    if (!current_)
        current_ = defs_->Count() > 0 ? defs_->Items(0) : &defs_->Add();
    return current_;
}

void TatVisualQuery::SwitchToDefinition(TatMetaSqlDef* def) {
    if (def == current_)
        return;
    if (current_)
        FreeParamEditors();
    current_ = def;
    UpdateHistoryActions();
    if (def)
        RefreshAll(true);
}

void TatVisualQuery::RefreshAll(bool apply) {
    RebuildTree(nullptr);
    RecreateParamEditors();
    UpdateLayout();
    if (apply)
        ApplyChanges();
}

void TatVisualQuery::ScheduleApply() {
    if (applySuspended_ || !applyTimer_)
        return;
    applyTimer_->start();
}

// Form resources.

void TatVisualQuery::Loaded() {
    for (TatMetaSqlDef& def : *defs_)
        def.ResolveMetaSQLName();
    loading_ = false;
    resize(width(), resizeHeight_);
    SetQualifiedFieldAliases(qualifiedFieldAliases_);
    SetFieldAliasSeparator(fieldAliasSeparator_);
    if (ShowingWithWindow())
        RefreshAll(true);
}

void TatVisualQuery::ReplaceDefinitions(const TatMetaSqlDefs& defs) {
    SwitchToDefinition(nullptr);
    ClearHistory();
    defs_->Assign(defs);
    ForEachOwnedModel([this](TatMetaSQL& m) { ConfigureModel(m); }, true);
    SwitchToDefinition(defs_->Count() > 0 ? defs_->Items(0) : &defs_->Add());
}

void TatVisualQuery::Assign(const TatVisualQuery& source) {
    SetDatabase(source.Database());
    current_ = nullptr;
    defs_->Assign(*source.defs_);
}
