"""Relays HTTP to host:port but loses every answer to /apply: "drop" closes, "hang" stays silent."""
import socket
import socketserver
import sys
import threading

target, mode = sys.argv[1:]
host, port = target.split(":")


class Relay(socketserver.BaseRequestHandler):
    applying = False

    def handle(self):
        with socket.create_connection((host, int(port))) as server:
            threading.Thread(target=self.answer, args=[server], daemon=True).start()
            while data := self.request.recv(65536):
                self.applying |= data.startswith(b"POST /apply")
                server.sendall(data)

    def answer(self, server):
        while (data := server.recv(65536)) and not self.applying:
            self.request.sendall(data)
        if mode == "drop" or not self.applying:
            self.request.shutdown(socket.SHUT_RDWR)


with socketserver.ThreadingTCPServer(("127.0.0.1", 0), Relay) as proxy:
    print("http://%s:%d" % proxy.server_address, flush=True)
    proxy.serve_forever()
