#include "SQLSyntaxConf.h"

void TSQLSyntaxConf::Assign(const ts::TPersistent& source) {
    const auto* other = dynamic_cast<const TSQLSyntaxConf*>(&source);
    if (!other)
        RefuseAssign(source);
    s_ = other->s_;
}

void TSQLSyntaxConf::ApplySyntax(TatSQLSyntax syntax) {
    if (syntax != ssCustom)
        s_ = SyntaxPreset(syntax);
}
