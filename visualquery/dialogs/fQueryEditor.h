#pragma once

#include <QDialog>

class QPushButton;
class TatVisualQuery;

// A resizable window holding a visual query of its own, with a small Ok/Cancel bar; used to
// edit the list query of a parameter editor. Its height follows the visual query's.
class TfmQueryEditor : public QDialog {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 24;
    static constexpr int kVisualQueryHeight = 119;

    explicit TfmQueryEditor(QWidget* parent = nullptr);

    TatVisualQuery* VisualQuery() const { return visualQuery_; }
    QPushButton* btOk() const { return btOk_; }
    QPushButton* btCancel() const { return btCancel_; }
    int BarHeight() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut();
    void FollowVisualQuery();

    TatVisualQuery* visualQuery_;
    QWidget* bar_;
    QPushButton* btOk_;
    QPushButton* btCancel_;
    bool layingOut_ = false;
};
