#include "SQLSyntaxConf.h"

void TSQLSyntaxConf::Assign(const ts::TPersistent& source) {
    const auto* other = &AssignSource<TSQLSyntaxConf>(source);
    s_ = other->s_;
}

void TSQLSyntaxConf::ApplySyntax(TatSQLSyntax syntax) {
    if (syntax != ssCustom)
        s_ = SyntaxPreset(syntax);
}
