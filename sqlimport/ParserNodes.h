#pragma once

#include <QString>

#include <memory>
#include <vector>

class TatBaseParser;
class TNoTerminalNode;

// The children of a match-tree node, in input order; owns them.
class TNoTerminalNodes {
public:
    explicit TNoTerminalNodes(TNoTerminalNode& owner) : owner_(owner) {}

    int Count() const { return int(items_.size()); }
    const TNoTerminalNode& operator[](int index) const { return *items_[size_t(index)]; }

    TNoTerminalNode& Add(int noTerminal, int startPos);
    // Drops the children from `count` on: the matches of an attempt that failed.
    void Truncate(int count);

private:
    TNoTerminalNode& owner_;
    std::vector<std::unique_ptr<TNoTerminalNode>> items_;
};

// One matched rule: the rule's index and the input range it covers (1-based, inclusive).
class TNoTerminalNode {
public:
    TNoTerminalNode(const TatBaseParser& parser, int noTerminal, int startPos = -1);
    TNoTerminalNode(const TNoTerminalNode&) = delete;
    TNoTerminalNode& operator=(const TNoTerminalNode&) = delete;

    int NoTerminal() const { return noTerminal_; }
    int StartPos() const { return startPos_; }
    int EndPos() const { return endPos_; }
    void SetStartPos(int pos) { startPos_ = pos; }
    void SetEndPos(int pos) { endPos_ = pos; }

    const TNoTerminalNodes& Nodes() const { return nodes_; }
    TNoTerminalNodes& Nodes() { return nodes_; }
    const TatBaseParser& Parser() const { return parser_; }

    // The input it covers, blanks and comments inside the range included.
    QString Text() const;

private:
    const TatBaseParser& parser_;
    int noTerminal_;
    int startPos_;
    int endPos_ = -1;
    TNoTerminalNodes nodes_{*this};
};
