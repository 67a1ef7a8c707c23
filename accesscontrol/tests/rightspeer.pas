{ Reads the "Users" or "Profils" stream of a rights file with the Free Pascal runtime, an
  independent implementation of the component-stream encoding, and prints what it read:
    rightspeer <stream>
  One line per property: the component's index, its class and the property, "=" and the value.
  Text characters outside 32..126, "#" and "|" are written "#" and their code; the strings of a
  list are joined with "|". An 8-bit string prints its own bytes, a wide string its UTF-8. }
program rightspeer;
{$mode objfpc}{$H+}
uses cwstring, Classes, SysUtils, TypInfo;

type
  TFixedUser = (fuNone, fuAdmin, fuInvite);
  TFixedProfil = (fpNone, fpAdmin, fpInvite);

  TUser = class(TComponent)
  private
    FUserName, FDetailName, FDescription, FCryptPassWord: string;
    FMustChgPwd, FCanNotChgPwd, FUnexpiredPwd, FActiveUser, FLockUser: Boolean;
    FNbDayUsesPwd, FDayOfLastModif, FNbErrorPwd: Integer;
    FFixed: TFixedUser;
    FOlds, FProfils: TStringList;
    procedure ReadOlds(Reader: TReader);
    procedure WriteOlds(Writer: TWriter);
    procedure ReadProfils(Reader: TReader);
    procedure WriteProfils(Writer: TWriter);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property UserName: string read FUserName write FUserName;
    property DetailName: string read FDetailName write FDetailName;
    property Description: string read FDescription write FDescription;
    property CryptPassWord: string read FCryptPassWord write FCryptPassWord;
    property MustChgPwd: Boolean read FMustChgPwd write FMustChgPwd;
    property CanNotChgPwd: Boolean read FCanNotChgPwd write FCanNotChgPwd;
    property UnexpiredPwd: Boolean read FUnexpiredPwd write FUnexpiredPwd;
    property NbDayUsesPwd: Integer read FNbDayUsesPwd write FNbDayUsesPwd;
    property DayOfLastModif: Integer read FDayOfLastModif write FDayOfLastModif;
    property ActiveUser: Boolean read FActiveUser write FActiveUser;
    property LockUser: Boolean read FLockUser write FLockUser;
    property NbErrorPwd: Integer read FNbErrorPwd write FNbErrorPwd;
    property Fixed: TFixedUser read FFixed write FFixed;
  end;

  TAdminUser = class(TUser);

  TProfil = class(TComponent)
  private
    FActionsSave: Int64;
    FProfilName: string;
    FFixed: TFixedProfil;
    FDescription: TStringList;
    procedure ReadDesc(Reader: TReader);
    procedure WriteDesc(Writer: TWriter);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property ActionsSave: Int64 read FActionsSave write FActionsSave;
    property ProfilName: string read FProfilName write FProfilName;
    property Fixed: TFixedProfil read FFixed write FFixed;
  end;

procedure ReadList(Reader: TReader; List: TStrings);
begin
  Reader.ReadListBegin;
  while not Reader.EndOfList do
    List.Add(Reader.ReadString);
  Reader.ReadListEnd;
end;

procedure WriteList(Writer: TWriter; List: TStrings);
var
  I: Integer;
begin
  Writer.WriteListBegin;
  for I := 0 to List.Count - 1 do
    Writer.WriteString(List[I]);
  Writer.WriteListEnd;
end;

constructor TUser.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FOlds := TStringList.Create;
  FProfils := TStringList.Create;
end;

destructor TUser.Destroy;
begin
  FOlds.Free;
  FProfils.Free;
  inherited Destroy;
end;

procedure TUser.ReadOlds(Reader: TReader);
begin
  ReadList(Reader, FOlds);
end;

procedure TUser.WriteOlds(Writer: TWriter);
begin
  WriteList(Writer, FOlds);
end;

procedure TUser.ReadProfils(Reader: TReader);
begin
  ReadList(Reader, FProfils);
end;

procedure TUser.WriteProfils(Writer: TWriter);
begin
  WriteList(Writer, FProfils);
end;

procedure TUser.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('Olds', @ReadOlds, @WriteOlds, True);
  Filer.DefineProperty('Profils', @ReadProfils, @WriteProfils, True);
end;

constructor TProfil.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FDescription := TStringList.Create;
end;

destructor TProfil.Destroy;
begin
  FDescription.Free;
  inherited Destroy;
end;

procedure TProfil.ReadDesc(Reader: TReader);
begin
  ReadList(Reader, FDescription);
end;

procedure TProfil.WriteDesc(Writer: TWriter);
begin
  WriteList(Writer, FDescription);
end;

procedure TProfil.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('ProfilDescription', @ReadDesc, @WriteDesc, True);
end;

function EscapeByte(C: Integer): string;
begin
  if (C >= 32) and (C <= 126) and (C <> Ord('#')) and (C <> Ord('|')) then
    Result := Chr(C)
  else
    Result := '#' + IntToStr(C);
end;

function Escape(const S: RawByteString): string;
var
  I: Integer;
begin
  Result := '';
  for I := 1 to Length(S) do
    Result := Result + EscapeByte(Ord(S[I]));
end;

function JoinLines(Lines: TStrings): string;
var
  I: Integer;
begin
  Result := '';
  for I := 0 to Lines.Count - 1 do
  begin
    if I > 0 then
      Result := Result + '|';
    Result := Result + Escape(Lines[I]);
  end;
end;

procedure Dump(const Prefix: string; Obj: TPersistent);
var
  PropList: PPropList;
  Count, I: Integer;
  P: PPropInfo;
  Value: string;
begin
  Count := GetPropList(Obj, PropList);
  for I := 0 to Count - 1 do
  begin
    P := PropList^[I];
    case P^.PropType^.Kind of
      tkInteger: Value := IntToStr(GetOrdProp(Obj, P));
      tkInt64: Value := IntToStr(GetInt64Prop(Obj, P));
      tkEnumeration, tkBool: Value := GetEnumProp(Obj, P);
      tkAString, tkSString, tkLString: Value := Escape(GetStrProp(Obj, P));
    else
      Value := '?';
    end;
    { The component's own Name and Tag are not ours. }
    if (P^.Name <> 'Name') and (P^.Name <> 'Tag') then
      WriteLn(Prefix, Obj.ClassName, '.', P^.Name, '=', Value);
  end;
  FreeMem(PropList);
  if Obj is TUser then
  begin
    WriteLn(Prefix, Obj.ClassName, '.Olds=', JoinLines(TUser(Obj).FOlds));
    WriteLn(Prefix, Obj.ClassName, '.Profils=', JoinLines(TUser(Obj).FProfils));
  end;
  if Obj is TProfil then
    WriteLn(Prefix, Obj.ClassName, '.ProfilDescription=', JoinLines(TProfil(Obj).FDescription));
end;

var
  Source: TFileStream;
  Reader: TReader;
  I: Integer;
begin
  if ParamCount <> 1 then
    Halt(2);
  { Wide strings become UTF-8; 8-bit ones keep their bytes. }
  SetMultiByteConversionCodePage(CP_UTF8);
  RegisterClasses([TUser, TAdminUser, TProfil]);
  Source := TFileStream.Create(ParamStr(1), fmOpenRead);
  Reader := TReader.Create(Source, 4096);
  Reader.ReadListBegin;
  I := 0;
  while not Reader.EndOfList do
  begin
    Dump(IntToStr(I) + ' ', Reader.ReadRootComponent(nil));
    Inc(I);
  end;
  Reader.ReadListEnd;
  Reader.Free;
  Source.Free;
end.
