#pragma once

#include <QStringList>
#include <memory>

// A node of a join tree: two sides, each a table text or a subtree, the kind of join between
// them and the ON texts of every join merged into the node. Lives during one generation only.
struct TatJoinInfo {
    std::unique_ptr<TatJoinInfo> left;
    std::unique_ptr<TatJoinInfo> right;
    int linkType = 0; // 0 inner, 1 left, 2 right
    QString leftText;
    QString rightText;
    QStringList conditions;
    TatJoinInfo* parent = nullptr;
};
