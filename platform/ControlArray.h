#pragma once
// A control array: members Command1[0] .. Command1[N-1], their objectNames "Command1(0)" ..., each
// given its caption (text) in order when captions are given.
#include <QString>
#include <cstddef>
#include <initializer_list>

template <class T, std::size_t N>
void 新控件组(T* (&controls)[N], const char* name, std::initializer_list<QString> captions = {})
{
    auto caption = captions.begin();
    for (std::size_t i = 0; i < N; ++i) {
        controls[i] = new T;
        controls[i]->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(i));
        if constexpr (requires { controls[i]->setText(QString()); }) {
            if (caption != captions.end()) controls[i]->setText(*caption++);
        }
    }
}
