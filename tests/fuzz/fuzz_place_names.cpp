// Place names as the asset tree takes them from stored bytes: each reads as QString::fromUtf8
// reads the bytes (an empty one as the "{No Name}" placeholder), and two names, however each
// is kept, sort as their QStrings do.

#include "FuzzSupport.h"

#include "assets/AssetTreeItem.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Fuzz::coreApplication();
    const QByteArray bytes = Fuzz::bytes(data + 1, size - 1);
    const int split = bytes.isEmpty() ? 0 : data[0] % (bytes.size() + 1);
    const QByteArray first = bytes.left(split);
    const QByteArray second = bytes.mid(split);

    std::unique_ptr<AssetTreeItem> a(new AssetTreeItem(1, first.constData(), first.size(), AssetTreeItem::Site, nullptr));
    std::unique_ptr<AssetTreeItem> b(new AssetTreeItem(2, second.constData(), second.size(), AssetTreeItem::Site, nullptr));
    auto expected = [](const QByteArray& name) {
        return name.isEmpty() ? AssetTreeItem::noName() : QString::fromUtf8(name.constData(), name.size());
    };
    FUZZ_CHECK(a->name() == expected(first));
    FUZZ_CHECK(b->name() == expected(second));
    FUZZ_CHECK(AssetTreeItem::lessByName(a.get(), b.get()) == (a->name() < b->name()));
    FUZZ_CHECK(AssetTreeItem::lessByName(b.get(), a.get()) == (b->name() < a->name()));

    // The same against a name kept as a QString.
    std::unique_ptr<AssetTreeItem> c(new AssetTreeItem(3, expected(second), AssetTreeItem::Site, nullptr));
    FUZZ_CHECK(AssetTreeItem::lessByName(a.get(), c.get()) == (a->name() < c->name()));
    FUZZ_CHECK(AssetTreeItem::lessByName(c.get(), a.get()) == (c->name() < a->name()));
    AssetTreeItem parent(4, QStringLiteral("p"), AssetTreeItem::Client, nullptr);
    parent.insertChild(0, a.get());
    FUZZ_CHECK(parent.rowForName(c->name()) == (c->name() < a->name() ? 0 : 1));
    parent.takeChild(0);
    return 0;
}
