#include "ParserNodes.h"

#include "atBaseParser.h"

TNoTerminalNode& TNoTerminalNodes::Add(int noTerminal, int startPos) {
    items_.push_back(std::make_unique<TNoTerminalNode>(owner_.Parser(), noTerminal, startPos));
    return *items_.back();
}

void TNoTerminalNodes::Truncate(int count) {
    if (count < Count())
        items_.resize(size_t(count));
}

TNoTerminalNode::TNoTerminalNode(const TatBaseParser& parser, int noTerminal, int startPos)
    : parser_(parser), noTerminal_(noTerminal), startPos_(startPos) {}

QString TNoTerminalNode::Text() const {
    if (startPos_ < 1 || endPos_ < startPos_)
        return {};
    return parser_.InputText().mid(startPos_ - 1, endPos_ - startPos_ + 1);
}
