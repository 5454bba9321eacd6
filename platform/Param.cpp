#include "Param.h"

#include "TextCompare.h"

#include <array>

namespace ts {

QString ParamTypeName(TParamType type) {
    static constexpr std::array<const char*, 5> kNames = {"ptUnknown", "ptInput", "ptOutput",
                                                          "ptInputOutput", "ptResult"};
    return QString::fromLatin1(kNames[static_cast<size_t>(type)]);
}

void TParam::Assign(const TPersistent& source) {
    const auto* other = &AssignSource<TParam>(source);
    dataType_ = other->dataType_;
    value_ = other->value_;
    name_ = other->name_;
    precision_ = other->precision_;
    numericScale_ = other->numericScale_;
    size_ = other->size_;
    if (paramType_ == ptUnknown)
        paramType_ = other->paramType_;
}

TParam* TParams::FindParam(const QString& name) const {
    for (int i = 0; i < Count(); ++i) {
        if (SameText(Param(i)->Name(), name))
            return Param(i);
    }
    return nullptr;
}

} // namespace ts
