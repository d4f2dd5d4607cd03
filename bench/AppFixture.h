#pragma once

#include <QCoreApplication>

// A benchmark fixture that holds windows: made on first use and ended when the application object
// ends, while its windows can still close. A plain function-local static would be ended after
// main() returns, with no application left, and crash on the way out.
template <typename Fixture>
Fixture &appFixture()
{
    static Fixture *made = nullptr;
    if (!made) {
        made = new Fixture;
        qAddPostRoutine([] {
            delete made;
            made = nullptr;
        });
    }
    return *made;
}
