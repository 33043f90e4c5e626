#pragma once
// The browser's upper list: one line per responsibility, sorted by its
// text, with extended selection and a right-button menu. The lines are a
// light model over (text, responsibility) pairs; a text becomes a QString
// only when its line is shown, so a design of tens of thousands of
// responsibilities refills within a frame.

#include <QAbstractListModel>
#include <QListView>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "views/context_menu.h"

class CResponsibility;

class CResponsibilityListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // A line's text lies in one buffer shared by all lines (no allocation
    // per line); it becomes a QString only when the line is shown.
    struct Line {
        uint32_t offset;
        uint32_t length;
        CResponsibility* data;
    };
    // Appends the text of a responsibility's line (Windows-1252 bytes).
    using TextFn = void (*)(const CResponsibility& r, std::string& out);

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Replaces every line: one per responsibility, in the order of a sorted
    // list box (letters compared without case, then byte by byte); equal
    // texts keep the order they came in.
    void SetLines(const std::vector<CResponsibility*>& responsibilities, TextFn text);
    const std::vector<Line>& Lines() const { return m_lines; }
    std::string_view Text(int row) const;

private:
    std::string m_texts;
    std::vector<Line> m_lines;
};

class CResponsibilityListBox : public QListView {
    Q_OBJECT
public:
    explicit CResponsibilityListBox(QWidget* parent = nullptr);
    ~CResponsibilityListBox() override;

    CResponsibilityListModel& Model() const { return *m_model; }
    void SetLines(const std::vector<CResponsibility*>& responsibilities, CResponsibilityListModel::TextFn text);

    int GetCount() const;
    CResponsibility* GetItemData(int index) const;   // null outside the list
    std::vector<int> GetSelItems() const;            // in list order
    int GetSelCount() const;
    void SetSel(int index, bool select);             // -1: every line
    int GetTopIndex() const;
    void SetTopIndex(int index);
    int ItemFromPoint(QPoint client) const;          // -1 below the last line

    static std::vector<CMenuEntry> MenuEntries();
    // What the right button does at a client point: the menu acts on the
    // lines already selected (the extended selection ignores the request
    // to select the line under the pointer).
    void RightButtonAt(QPoint client);

signals:
    void lineDoubleClicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CResponsibilityListModel* m_model;
};
