"""mail_server.py REPORT MODE [CERTIFICATE KEY]: an SMTP server that writes to REPORT, as JSON, how
the last message came and what Python's own parser reads in it. MODE "open" takes mail from anyone,
"login" demands a log-in, and "login:OTP,PLAIN" demands one and offers only those mechanisms.
Without a certificate there is no STARTTLS, and the log-in is offered in the clear all the same.

Each mechanism checks the client's responses against values worked out here, from the RFCs, and
the report keeps them as they came."""
import asyncio
import base64
import email
import email.policy
import hashlib
import hmac
import json
import logging
import re
import ssl
import sys

from aiosmtpd.smtp import MISSING, SMTP, AuthResult

from md4 import md4

REPORT, MODE, *IDENTITY = sys.argv[1:]
USER, PASSWORD = b"admin@mayoral.co", "contraseña 1".encode()
MECHANISMS = ["CRAM-MD5", "CRAM-SHA1", "DIGEST-MD5", "OTP", "PLAIN", "SKEY", "LOGIN", "ANONYMOUS"]
OFFERED = MODE.partition(":")[2].split(",") if ":" in MODE else MECHANISMS
DIGEST_CHALLENGE = b'realm="localhost",nonce="OA6MG9tEQGm2hh",qop="auth",charset=utf-8,' \
                   b'algorithm=md5-sess'


def folded(digest):
    """RFC 2289: a digest of MD4 or MD5 folded into 64 bits."""
    return bytes(a ^ b for a, b in zip(digest[:8], digest[8:16]))


def one_time_password(hash, seed, count):
    key = folded(hash(seed + PASSWORD))
    for _ in range(count):
        key = folded(hash(key))
    return key


def directives(text):
    """RFC 2831: name=value or name="value", comma-separated."""
    return {name.lower(): value.replace('\\"', '"').replace("\\\\", "\\")
            for name, value in re.findall(r'\s*([A-Za-z-]+)=("(?:[^"\\]|\\.)*"|[^,]*),?',
                                          text.decode())
            for value in [value[1:-1] if value.startswith('"') else value]}


def digest_sums(response):
    """RFC 2831: the response that the client owes, and the server's proof."""
    h = lambda text: hashlib.md5(text).digest()
    secret = h(h(USER + b":localhost:" + PASSWORD) + b":OA6MG9tEQGm2hh:" +
               response["cnonce"].encode()).hex().encode()
    nonces = b":OA6MG9tEQGm2hh:" + response["nc"].encode() + b":" + \
             response["cnonce"].encode() + b":auth:"
    uri = response["digest-uri"].encode()
    return [h(secret + nonces + h(a2).hex().encode()).hex()
            for a2 in (b"AUTHENTICATE:" + uri, b":" + uri)]


class Mailbox:
    async def exchange(self, server, arguments, mechanism, check):
        """Runs one mechanism: check gets what the client says and answers with the next challenge,
        or with whether the log-in is good."""
        responses = []
        server.session.sasl_responses = responses

        async def said(challenge):
            answer = await server.challenge_auth(challenge)
            if answer is MISSING:
                raise ValueError("the client gave up")
            responses.append(answer)
            return answer

        initial = None
        if len(arguments) > 1:
            initial = b"" if arguments[1] == "=" else base64.b64decode(arguments[1])
            responses.append(initial)
        try:
            accepted = await check(initial, said)
        except (ValueError, KeyError):
            accepted = False
        return AuthResult(success=accepted, handled=False, auth_data=mechanism)

    async def auth_CRAM__MD5(self, server, arguments):
        return await self.cram(server, arguments, "CRAM-MD5", "md5")

    async def auth_CRAM__SHA1(self, server, arguments):
        return await self.cram(server, arguments, "CRAM-SHA1", "sha1")

    async def cram(self, server, arguments, mechanism, hash):
        challenge = b"<1.2@localhost>"
        expected = USER + b" " + hmac.new(PASSWORD, challenge, hash).hexdigest().encode()

        async def check(initial, said):
            return initial is None and await said(challenge) == expected
        return await self.exchange(server, arguments, mechanism, check)

    async def auth_DIGEST__MD5(self, server, arguments):
        async def check(initial, said):
            response = directives(await said(DIGEST_CHALLENGE))
            owed, proof = digest_sums(response)
            if (response["username"], response["realm"], response["nonce"], response["qop"],
                    response["digest-uri"], response["response"]) != \
                    (USER.decode(), "localhost", "OA6MG9tEQGm2hh", "auth", "smtp/127.0.0.1", owed):
                return False
            return await said(b"rspauth=" + proof.encode()) == b""
        return await self.exchange(server, arguments, "DIGEST-MD5", check)

    async def auth_OTP(self, server, arguments):
        async def check(initial, said):
            expected = one_time_password(lambda b: hashlib.md5(b).digest(), b"ke1234", 499)
            return initial == b"\0" + USER and \
                await said(b"otp-md5 499 Ke1234 ext") == b"hex:" + expected.hex().encode()
        return await self.exchange(server, arguments, "OTP", check)

    async def auth_SKEY(self, server, arguments):
        async def check(initial, said):
            return initial == USER and \
                await said(b"95 Qa58308") == one_time_password(md4, b"Qa58308", 95)
        return await self.exchange(server, arguments, "SKEY", check)

    async def auth_PLAIN(self, server, arguments):
        async def check(initial, said):
            return (initial if initial is not None else await said(b"")) == \
                b"\0" + USER + b"\0" + PASSWORD
        return await self.exchange(server, arguments, "PLAIN", check)

    async def auth_LOGIN(self, server, arguments):
        async def check(initial, said):
            user = initial if initial is not None else await said(b"Username:")
            return user == USER and await said(b"Password:") == PASSWORD
        return await self.exchange(server, arguments, "LOGIN", check)

    async def auth_ANONYMOUS(self, server, arguments):
        async def check(initial, said):
            return (initial if initial is not None else await said(b"")) != b""
        return await self.exchange(server, arguments, "ANONYMOUS", check)

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("nadie@"):
            return "550 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        assert not any(part.defects for part in message.walk())
        sender = message["From"].addresses[0]
        with open(REPORT, "w") as report:
            json.dump({
                "tls": session.ssl["ssl_object"].version() if session.ssl else "",
                "login": session.auth_data or "",
                "responses": [r.hex() for r in getattr(session, "sasl_responses", [])],
                "envelope": " ".join([envelope.mail_from] + envelope.rcpt_tos),
                "headers": " ".join(message.keys()),
                "from": f"{sender.display_name}|{sender.addr_spec}",
                "subject": str(message["Subject"]),
                "text": message.get_body().get_content().replace("\r\n", "\n"),
                "files": {part.get_filename(): part.get_payload(decode=True).hex()
                          for part in message.iter_attachments()},
            }, report)
        return "250 OK"


async def main():
    logging.disable()
    tls = None
    if IDENTITY:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(*IDENTITY)
    server = await asyncio.get_running_loop().create_server(
        lambda: SMTP(Mailbox(), hostname="localhost", tls_context=tls,
                     auth_required=MODE != "open",
                     auth_require_tls=tls is not None,
                     auth_exclude_mechanism=[m for m in MECHANISMS if m not in OFFERED]),
        "127.0.0.1", 0)
    print(f"smtp://127.0.0.1:{server.sockets[0].getsockname()[1]}", flush=True)
    await server.serve_forever()


asyncio.run(main())
