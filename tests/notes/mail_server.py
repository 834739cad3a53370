"""mail_server.py REPORT MODE [CERTIFICATE KEY]: an SMTP server that writes to REPORT, as JSON, how
the last message came and what Python's own parser reads in it. MODE "login" demands a log-in."""
import asyncio
import email
import email.policy
import hmac
import json
import logging
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult

REPORT, MODE, *IDENTITY = sys.argv[1:]
USER, PASSWORD = b"admin@mayoral.co", "contraseña 1".encode()


def authenticate(server, session, envelope, mechanism, given):
    accepted = (given.login, given.password) == (USER, PASSWORD)
    return AuthResult(success=accepted, handled=False, auth_data=mechanism)


class Mailbox:
    async def auth_CRAM__MD5(self, server, arguments):
        challenge = b"<1.2@localhost>"
        expected = USER + b" " + hmac.new(PASSWORD, challenge, "md5").hexdigest().encode()
        accepted = await server.challenge_auth(challenge) == expected
        return AuthResult(success=accepted, handled=False, auth_data="CRAM-MD5")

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
                     authenticator=authenticate, auth_required=MODE == "login"),
        "127.0.0.1", 0)
    print(f"smtp://127.0.0.1:{server.sockets[0].getsockname()[1]}", flush=True)
    await server.serve_forever()


asyncio.run(main())
