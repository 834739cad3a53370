#include "platform/system/ftp_password.h"

#include "support/testing.h"

namespace pelvar::test {
namespace {

TEST(FtpPassword, IsDecodedWithTheTableOfTheSetting) {
    EXPECT_EQ(DecodificarClave("241065"), "Añ");

    qputenv("PELVAR_TABLACLAVEFTP", "1234567890");
    EXPECT_EQ(DecodificarClave("130954"), "Añ");
    EXPECT_EQ(DecodificarClave("7130954"), "Añ");    // a single numeral left over is dropped
    EXPECT_EQ(DecodificarClave("55130954"), "AñB");  // two are read as they stand
    EXPECT_EQ(DecodificarClave("65130954"), "AñC");
    EXPECT_THROW(DecodificarClave("13x954"), ConversionError);

    qputenv("PELVAR_TABLACLAVEFTP", "1134567890");
    EXPECT_TRUE(errorOf([] { DecodificarClave("130954"); }).contains("TablaClaveFTP"));
}

}  // namespace
}  // namespace pelvar::test
