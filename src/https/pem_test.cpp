/*
 * These tests feed read_pem_certificates PEM text put together by section() and check the bytes or
 * the error that comes back. One case also sends the decoded certificates through
 * pem_certificates_text and reads them again, so the writer and the reader are held to the same
 * format.
 */
#include "https/pem.h"

#include <gtest/gtest.h>

namespace planner {
namespace {

std::string section(const std::string& label, const std::string& body) {
  return "-----BEGIN " + label + "-----\n" + body + "\n-----END " + label + "-----\n";
}

TEST(PemTest, CertificatesAreTakenAndOtherSectionsAndTextSkipped) {
  // The CR LF inside the first body shows that a line break within the base64 is not part of the
  // data: AAEC and AwQF join to the six bytes 0 to 5.
  const std::string text = "Bag Attributes: ignored\n" + section("CERTIFICATE", "AAEC\r\nAwQF") +
                           section("PUBLIC KEY", "cHVi") + section("X509 CRL", "Y3Js") + "trailing words\n" +
                           section("CERTIFICATE", "aGVsbG8=");
  auto certificates = read_pem_certificates(text);
  ASSERT_TRUE(certificates.ok());
  // The explicit length 6 is needed because the bytes start with NUL, which would otherwise end
  // the string at once.
  EXPECT_EQ(certificates.value(), (std::vector<std::string>{std::string("\x00\x01\x02\x03\x04\x05", 6), "hello"}));
  EXPECT_EQ(read_pem_certificates(pem_certificates_text(certificates.value())).value(), certificates.value());
}

TEST(PemTest, KeysBrokenSectionsAndFilesWithoutCertificatesAreRefused) {
  const std::string certificate = section("CERTIFICATE", "aGVsbG8=");
  // Most cases put a good certificate beside the bad section, so they show that one bad section
  // refuses the whole file. The three base64 cases lack the padding, hold a character outside the
  // alphabet and have padding in the middle.
  const std::string refused[] = {
      "",
      "no sections at all\n",
      section("PUBLIC KEY", "cHVi"),
      certificate + section("PRIVATE KEY", "a2V5"),
      section("RSA PRIVATE KEY", "a2V5") + certificate,
      certificate + section("EC PRIVATE KEY", "a2V5"),
      certificate + section("CERTIFICATE", "aGVsbG8"),
      certificate + section("CERTIFICATE", "aGVs*G8="),
      certificate + section("CERTIFICATE", "aG=sbG8="),
      certificate + "-----BEGIN CERTIFICATE-----\naGVsbG8=\n",
      certificate + "-----BEGIN CERTIFICATE-----\naGVsbG8=\n-----END PUBLIC KEY-----\n",
      certificate + "-----BEGIN CERTIFICATE-----\n-----BEGIN CERTIFICATE-----\naGVsbG8=\n-----END CERTIFICATE-----\n",
  };
  for (const std::string& text : refused) {
    EXPECT_EQ(read_pem_certificates(text).error(), Issue::of(IssueKind::Certificates)) << text;
  }
}

TEST(PemTest, WrittenSectionsHaveSixtyFourCharacterLines) {
  std::string text = pem_certificates_text({std::string(100, 'x')});
  EXPECT_EQ(text.substr(0, 28), "-----BEGIN CERTIFICATE-----\n");
  // The BEGIN line takes 28 characters with its newline, so the first newline after it must stand
  // 64 characters further on.
  EXPECT_EQ(text.find('\n', 28), 28u + 64u);
  // 100 bytes leave one byte over after 33 groups of three, so the base64 ends in padding.
  EXPECT_TRUE(text.ends_with("=\n-----END CERTIFICATE-----\n"));
}

}  // namespace
}  // namespace planner
