// The XML reader and writer: a part's bytes read token by token and as a tree; a tree that reads
// is written and must read back the same.
#include "fuzz/Fuzz.h"
#include "platform/XmlTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = 输入字节(data, size);
    QString e;
    if (const auto utf8 = Xml转UTF8(bytes, &e)) {
        Xml扫描器 x(*utf8);
        for (Xml扫描器::记号 t; (t = x.下一个()) != Xml扫描器::完 && t != Xml扫描器::错;) {
            if (t == Xml扫描器::文字 || t == Xml扫描器::注释 || t == Xml扫描器::指令) (void)x.节点();
            for (const auto& a : x.属性表()) (void)Xml解码(a.值, true);
        }
    }
    const std::optional<Xml节点> doc = 解析Xml(bytes, &e);
    if (!doc) return 0;
    const QByteArray written = 写出Xml(*doc);
    const std::optional<Xml节点> again = 解析Xml(written, &e);
    if (!again) std::fprintf(stderr, "%s\n", qPrintable(e));
    模糊检查(again && *again == *doc);
    模糊检查(写出Xml(*again) == written);
    return 0;
}
