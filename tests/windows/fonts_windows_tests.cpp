// The fonts the Windows edition draws in, run under Wine from the folder a
// Windows user unzips: the plot's DejaVu Sans and the labels' "Times" come
// from the faces the program carries, not from whatever the system offers
// under those names.
#include "display/labelstyle.h"
#include "platform/fonts.h"
#include "results/figure/figurelook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>

namespace {

TEST(Fonts, TimesIsNimbusRoman)
{
    for (const bool bold : {true, false}) {
        const QFontInfo info(display::timesFont(15, bold));
        EXPECT_EQ(info.family(), QStringLiteral("Nimbus Roman")) << "bold " << bold;
        EXPECT_EQ(info.bold(), bold);
    }
}

TEST(Fonts, ThePlotsFaceIsDejaVuSans)
{
    QFont font(QString::fromUtf8(results::figure::look::plotFamily.data(),
                                 qsizetype(results::figure::look::plotFamily.size())));
    font.setPixelSize(21);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::useFiguresFonts(results::figure::look::labelFamily);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
