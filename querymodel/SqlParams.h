#pragma once

#include "Param.h"

class TatMetaSQL;

// A query parameter: a platform parameter with a caption for its editor and a switch that
// neutralises the conditions using it.
class TatSqlParam : public ts::TParam {
public:
    explicit TatSqlParam(ts::TCollectionBase* collection) : TParam(collection) {}
    QString ClassName() const override { return QStringLiteral("TatSqlParam"); }
    void Assign(const ts::TPersistent& source) override;

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

private:
    QString caption_;
    bool active_ = true;
};

class TatSQLParams : public ts::TOwnedCollection<TatSqlParam, ts::TParams> {
public:
    explicit TatSQLParams(TatMetaSQL* owner = nullptr) : owner_(owner) {}
    QString ClassName() const override { return QStringLiteral("TatSQLParams"); }
    TatMetaSQL* MetaSQL() const { return owner_; }
    TatSqlParam* FindParam(const QString& name) const {
        return static_cast<TatSqlParam*>(TParams::FindParam(name));
    }

private:
    TatMetaSQL* owner_;
};
