#pragma once
// The certificates of a PEM file of trusted roots (QUENMARK_CA_CERT), and PEM text built
// back from them for the HTTPS client.

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "records/issue.h"

namespace planner {

// The DER bytes of every CERTIFICATE section, in file order. Sections of other kinds
// (public keys, revocation lists, requests) and text outside sections are skipped.
// Errors: Certificates for a private key (RSA, PKCS #8 or EC), a section whose base64 is
// broken or whose end line is missing, or a file without any certificate.
Result<std::vector<std::string>, Issue> read_pem_certificates(std::string_view text);

// The certificates as PEM CERTIFICATE sections, 64 base64 characters a line.
std::string pem_certificates_text(const std::vector<std::string>& certificates);

}  // namespace planner
