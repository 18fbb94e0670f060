#pragma once

#include <QGroupBox>
#include <QListWidget>

class TgxGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
};

class TgxListBox : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Adds an item and keeps the last item in view.
    void AddItemAndScroll(const QString& pvItemString);
};

// The hidden list that holds the keyboard focus while a locked dialog waits.
class TgxStatusList : public QListWidget {
public:
    explicit TgxStatusList(QWidget* pvParent = nullptr);
    bool AutoScrollOn = true;
};
